#include "core/engine/CandidateTree.h"

#include "core/base/ScopeExit.h"
#include "core/base/Thread.h"
#include "core/engine/QBEngine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace QB {

void CandidateTree::addRequest(NamePath path, bool force)
{
    const std::lock_guard lock(_mutex);
    _requested.push_back({std::move(path), force});
}

void CandidateTree::refreshRequested(bool inBackground)
{
    Requests batch;
    {
        const std::lock_guard lock(_mutex);
        if (_requested.empty())
            return;
        batch.swap(_requested);
        ++_batches;
    }
    std::ranges::stable_sort(batch, {}, [](const Request& request) { return request.path.size(); });

    if (inBackground)
        _jobs.runInBackground([this, batch = std::move(batch)] { run(batch); });
    else
        run(batch);
}

void CandidateTree::fetchMissing(const std::set<NamePath>& paths)
{
    Requests batch;
    for (const NamePath& path : paths)
        batch.push_back({path});
    ++_batches;
    run(batch);
}

void CandidateTree::run(const Requests& batch)
{
    const ScopeExit finish([this] { --_batches; });
    if (!becomeWalker(batch))
        return;

    // One table that cannot be read must not keep the fields of the others away.
    std::exception_ptr firstError;
    _hasRefreshed = false;
    for (Request request; takeNextRequest(request);) {
        try {
            walk(request);
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    // Whoever waits for the last of the walk's lists is told, though the last requests may have found theirs.
    if (std::exchange(_hasRefreshed, false))
        _jobs.runOnMainThreadAndWait([&] { _engine.notifyChange(IdentifierCandidateWalkEndedNotification, nullptr); });
    if (firstError)
        std::rethrow_exception(firstError);
}

bool CandidateTree::becomeWalker(const Requests& batch)
{
    const std::thread::id noThread;
    const std::thread::id thisThread = std::this_thread::get_id();

    std::unique_lock lock(_mutex);
    // The walker waits for the main thread, so neither of the two can wait for the walker.
    if (_walker != thisThread && !Tools::Thread::checkIsOnMainThread())
        _walkEnded.wait(lock, [&] { return _walker == noThread; });
    _unwalked.insert(_unwalked.end(), batch.begin(), batch.end());
    if (_walker != noThread)
        return false;
    _walker = thisThread;
    return true;
}

bool CandidateTree::hasRequestsAhead() const
{
    const std::lock_guard lock(_mutex);
    return !_unwalked.empty();
}

bool CandidateTree::takeNextRequest(Request& request)
{
    const std::lock_guard lock(_mutex);
    if (_unwalked.empty()) {
        _walker = {};
        _walkEnded.notify_all();
        return false;
    }
    request = std::move(_unwalked.front());
    _unwalked.pop_front();
    return true;
}

// The walker reads the tree without a lock: it changes only in `refresh`, while the walker waits.
void CandidateTree::walk(const Request& request)
{
    QBIdentifierCandidate* node = &_root;
    for (const std::string& name : request.path) {
        if (node->children.empty())
            refresh(node);
        node = node->childNamed(name);
        if (!node)
            return;
    }
    if (request.force || request.path.empty() || node->children.empty())
        refresh(node);
}

void CandidateTree::refresh(QBIdentifierCandidate* node)
{
    QBIdentifierCandidate* const subject = node == &_root ? nullptr : node;
    const PropertyMap payload{{"ident", subject}};
    if (!_jobs.runOnMainThreadAndWait(
            [&] { _engine.notifyChange(IdentifierCandidateChildrenUpdateBegunNotification, &payload); }))
        return;

    _hasRefreshed = true;
    QBEngineIdentifierCandidateAccessor accessor(&_root);
    std::exception_ptr error;
    try {
        if (!_engine.hasIdentifierCandidateChildrenUpdater())
            throw std::runtime_error("identCand: Updater not set");
        _engine.triggerIdentifierCandidateChildrenUpdater(&accessor, subject);
    } catch (...) {
        error = std::current_exception();
    }

    _jobs.runOnMainThreadAndWait([&] {
        // Half a list would pass for a whole one, so an updater that failed changes nothing.
        if (!error) {
            const std::lock_guard lock(_engine.queryComponentAccessMutex());
            accessor.publish(_nodes);
            ++_publishCount;
        }
        _engine.notifyChange(IdentifierCandidateChildrenUpdateEndedNotification, &payload);
    });
    if (error)
        std::rethrow_exception(error);
}

} // namespace QB
