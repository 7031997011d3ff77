// Owns an engine's identifier candidates and refreshes them through the host's updater. One thread at a time walks
// the requests; it frames each call of the updater with a begun and an ended notice, and waits for their delivery.
#pragma once

#include "core/engine/EngineJobs.h"
#include "core/engine/QBEngineIdentifierCandidateAccessor.h"

#include <atomic>
#include <deque>
#include <set>
#include <thread>

namespace QB {

class QBEngine;

class CandidateTree {
public:
    CandidateTree(QBEngine& engine, EngineJobs& jobs) : _engine(engine), _jobs(jobs) {}

    QBIdentifierCandidate* root() { return &_root; }

    void addRequest(NamePath path, bool force);
    void refreshRequested(bool inBackground);
    void fetchMissing(const std::set<NamePath>& paths);
    bool isRefreshing() const { return _batches > 0; }
    /// How many lists of children have taken their place; on the main thread.
    std::uint64_t publishCount() const { return _publishCount; }
    /// Whether the walk under way has more requests after the one that it is doing.
    bool hasRequestsAhead() const;

private:
    struct Request {
        NamePath path;
        bool force = false;
    };
    using Requests = std::deque<Request>;

    void run(const Requests& batch);

    /// False when the batch was left to the walk that is under way.
    bool becomeWalker(const Requests& batch);

    /// False, and the walk is over, when no request is left.
    bool takeNextRequest(Request& request);
    void walk(const Request& request);
    void refresh(QBIdentifierCandidate* node);

    QBEngine& _engine;
    EngineJobs& _jobs;
    QBIdentifierCandidate _root;
    QBEngineIdentifierCandidateAccessor::NodeStore _nodes; ///< every node ever made, detached ones too
    std::atomic<int> _batches = 0;                         ///< taken and not yet finished
    bool _hasRefreshed = false;                            ///< by the walk under way; for the walker alone
    std::uint64_t _publishCount = 0;                       ///< changed and read on the main thread

    mutable std::mutex _mutex; ///< guards what follows; never held while a hook or listener runs
    std::condition_variable _walkEnded;
    Requests _requested;     ///< waiting for `refreshRequested`
    Requests _unwalked;      ///< what the walker still has to do
    std::thread::id _walker; ///< no thread while there is no walk
};

} // namespace QB
