/*
 * Gives each hook a default that works without a host: jobs run at once on the caller's thread,
 * names pass unchanged, the theme is light and errors are dropped.
 */
#include "core/base/Callback.h"

namespace QB::Callback {

std::function<void(Job)> runOperationOnDispatchedThread = DefaultImpl::runOperationDirectly_default;
std::function<void(Job)> runOperationOnMainThread = DefaultImpl::runOperationDirectly_default;
std::function<std::string(const std::string&, DatabaseType, int)> formatIdentifier =
    DefaultImpl::formatIdentifier_default;
std::function<bool()> isDarkTheme = DefaultImpl::isDarkTheme_default;
std::function<void(const std::string&)> showError = DefaultImpl::showError_default;

void DefaultImpl::runOperationDirectly_default(const Job& job)
{
    // Calling an empty std::function throws std::bad_function_call, so an empty job is skipped.
    if (job)
        job();
}

std::string DefaultImpl::formatIdentifier_default(const std::string& name, DatabaseType, int)
{
    return name;
}

bool DefaultImpl::isDarkTheme_default()
{
    return false;
}

void DefaultImpl::showError_default(const std::string&) {}

} // namespace QB::Callback
