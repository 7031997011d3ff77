/*
 * Compares the caller's thread id with the one stored during static initialization.
 */
#include "core/base/Thread.h"

#include <thread>

namespace QB::Tools::Thread {

namespace {

const std::thread::id MainThread = std::this_thread::get_id();

} // namespace

bool checkIsOnMainThread()
{
    return std::this_thread::get_id() == MainThread;
}

} // namespace QB::Tools::Thread
