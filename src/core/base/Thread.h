// Tells the main thread from the others.
#pragma once

namespace QB::Tools::Thread {

/// True on the thread that loaded the library.
bool checkIsOnMainThread();

} // namespace QB::Tools::Thread
