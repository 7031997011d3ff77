#include "core/tools/detail/JoinPlacement.h"

#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceChain.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>

namespace QB::Tools::Detail {

namespace {

using Links = SourceChain::Links;

/// The links from one comma up to the next: `a JOIN b, c` has two runs.
struct Run {
    Links::iterator begin;
    Links::iterator end;

    bool isOneItem() const { return end - begin == 1; }
};

/// Brings two items of one level into the same run.
class Placement {
public:
    Placement(SourceSlot& level, const SourceScopes& scopes, DatabaseType databaseType, bool keepsOrder)
        : _chain(level), _scopes(scopes), _commaBindsTightly(databaseType == DatabaseTypeSQLite),
          _keepsOrder(keepsOrder)
    {}

    SQLJoinSourceNodeComponent* joinBetween(const SQLAbstractSourceComponent* left,
                                            const SQLAbstractSourceComponent* right)
    {
        const auto leftLink = linkHolding(left);
        const auto rightLink = linkHolding(right);
        const Run leftRun = runOf(leftLink);
        const Run rightRun = runOf(rightLink);
        if (leftRun.begin == rightRun.begin)
            return takesLink(rightLink->join()) ? &rightLink->join() : nullptr;

        // A lone item goes to the end of the other one's run; of two lone items, and of two runs, the later one moves.
        const bool leftMoves = leftRun.isOneItem() && !rightRun.isOneItem();
        if (_keepsOrder || looksBack({leftMoves ? leftRun.end : rightRun.begin, rightRun.end}) ||
            (_commaBindsTightly && needsItsOwnLeftSide({leftRun.end, _chain.links.end()})))
            return mergeInPlace(leftRun, right);

        if (leftMoves) {
            SQLJoinSourceNodeComponent* comma = &leftLink->join();
            std::rotate(leftLink, leftLink + 1, rightRun.end);
            return comma;
        }
        const auto movedEnd = std::rotate(leftRun.end, rightRun.begin, rightRun.end);
        tieToRunBefore({leftRun.end, movedEnd}, !takesLink(linkHolding(right)->join()));
        return &linkHolding(right)->join();
    }

private:
    Links::iterator linkHolding(const SQLAbstractSourceComponent* item)
    {
        return std::ranges::find_if(_chain.links,
                                    [&](SourceChain::Link& link) { return nodeOfSource(link.itemNode, item); });
    }

    Run runOf(Links::iterator link)
    {
        Run run{link, link + 1};
        while (run.begin != _chain.links.begin() && run.begin->join().joinType != JoinTypeComma)
            --run.begin;
        while (run.end != _chain.links.end() && run.end->join().joinType != JoinTypeComma)
            ++run.end;
        return run;
    }

    /// Whether these links may name an item before their comma: in a table function, or in an ON as SQLite allows.
    bool looksBack(Run links) const
    {
        return std::any_of(links.begin, links.end, [&](const SourceChain::Link& link) {
            return !_scopes.strayConditionsOf(&link.join()).empty() ||
                   !obtainItemSourceComponents<SQLAnyExpressionSourceComponent>(link.itemNode.get()).empty();
        });
    }

    static bool needsItsOwnLeftSide(Run links)
    {
        return std::any_of(links.begin, links.end,
                           [](const SourceChain::Link& link) { return dependsOnWholeLeftSide(link.join()); });
    }

    /// Turns the run's comma into a CROSS JOIN. `a, b RIGHT JOIN c` is not `a CROSS JOIN b RIGHT JOIN c`, so such a run
    /// gets a bracket.
    void tieToRunBefore(Run run, bool forceBracket)
    {
        resetJoin(run.begin->join(), JoinTypeCross);
        if (forceBracket || (!_commaBindsTightly && needsItsOwnLeftSide(run)))
            SourceChain::bracket(_chain.links, run.begin, run.end);
    }

    /// Makes one run of all those up to the right item's, for when their order matters.
    SQLJoinSourceNodeComponent* mergeInPlace(Run leftRun, const SQLAbstractSourceComponent* right)
    {
        if (!takesLink(linkHolding(right)->join()))
            return nullptr;
        for (Run run = runOf(linkHolding(right)); run.begin != leftRun.begin;) {
            const Run before = runOf(run.begin - 1);
            tieToRunBefore(run, false);
            run = before;
        }
        return &linkHolding(right)->join();
    }

    SourceChain _chain;
    const SourceScopes& _scopes;
    bool _commaBindsTightly; ///< to SQLite a comma is a join like any other
    bool _keepsOrder;        ///< no item may move
};

} // namespace

SQLJoinSourceNodeComponent* obtainJoinBetween(SourceSlot& root, const SQLAbstractSourceComponent* left,
                                              const SQLAbstractSourceComponent* right, DatabaseType databaseType,
                                              bool keepsOrder)
{
    makeLeftDeep(root);
    const SourceScopes scopes(root.get(), databaseType);
    SQLJoinSourceNodeComponent* join =
        Placement(*findLevel(root, left, right), scopes, databaseType, keepsOrder).joinBetween(left, right);
    if (join && !join->isConditionsAvailable())
        resetJoin(*join, JoinTypeInner);
    return join;
}

} // namespace QB::Tools::Detail
