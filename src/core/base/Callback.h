// The hooks through which the library calls its host. The host replaces them before it creates an engine; afterwards
// they are only read.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <functional>
#include <string>

namespace QB::Callback {

using Job = std::function<void()>;

/// Runs the job once, on any thread. The two thread hooks are replaced as a pair.
extern std::function<void(Job)> runOperationOnDispatchedThread;

/// Runs the job once on the main thread, now or later, in the order in which the jobs were handed in.
extern std::function<void(Job)> runOperationOnMainThread;

/// Gives a name as it must stand in SQL for that server, quoted where needed. Called on any thread.
extern std::function<std::string(const std::string& name, DatabaseType, int dbVersion)> formatIdentifier;

extern std::function<bool()> isDarkTheme;

/// Shows a message to the user. Called on the main thread.
extern std::function<void(const std::string& message)> showError;

namespace DefaultImpl {

void runOperationDirectly_default(const Job& job);
std::string formatIdentifier_default(const std::string& name, DatabaseType type, int dbVersion);
bool isDarkTheme_default();
void showError_default(const std::string& message);

} // namespace DefaultImpl

} // namespace QB::Callback
