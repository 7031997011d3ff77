/*
 * Keeps the links of each join in step with its SQL. addOrUpdate asks the callbacks for the join's
 * comparisons, turns those that cross its two sides into spans, finds or makes one link for the
 * whole join and one for each span, and then removes the join's links that it did not touch. Links
 * are filed by join id, condition id and place, so a repeated update finds the same link again.
 * The items must be drawn first, since spans whose ends have no item are passed over. As the
 * diagram owns the links, an entry is erased before its link is removed.
 */
#include "diagram/drawer/QBGXDrawnJoinLinks.h"

#include "core/model/Components.h"
#include "core/tools/JoinQueries.h"
#include "core/tools/SharedSourceScopes.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/drawer/QBGXDrawnItems.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/links/QBGXFieldJoinLinkAdaptor.h"
#include "diagram/links/QBGXItemJoinLinkAdaptor.h"
#include "diagram/links/QBGXJoinLink.h"

#include <algorithm>
#include <set>

namespace QB {

using namespace DiagramGX;

namespace {

bool touches(const QBGXJoinLink& link, const QBGXItem& item)
{
    return std::ranges::any_of(link.availableTargetPairs(), [&item](const QBGXJoinLink::TargetPair& pair) {
        return &pair.first->item() == &item || &pair.second->item() == &item;
    });
}

} // namespace

QBGXDrawnJoinLinks::QBGXDrawnJoinLinks(QBGXDiagram& diagram, const QBGXDiagramDrawerCallbacks& callbacks,
                                       const QBGXDrawnItems& items)
    : _diagram(diagram), _callbacks(callbacks), _items(items)
{}

void QBGXDrawnJoinLinks::addOrUpdate(SQLJoinSourceNodeComponent& join)
{
    // Each question about the join reads the whole FROM clause.
    const Tools::SharedSourceScopes sharing;
    // Example: a join with two comparisons keeps three links; once one comparison is deleted, its
    // link is missing from this set and goes. A comma leaves the set empty and so loses them all.
    std::set<const QBGXJoinLink*> kept;
    if (join.joinType != JoinTypeComma) {
        const std::vector<Span> spans = spansOf(join);
        kept.insert(&updateTableLink(join, spans));
        for (const Span& span : spans)
            kept.insert(&updateFieldLink(join, span));
    }
    removeIf([&](const Entry& entry) { return entry.join.id() == join.instanceId() && !kept.contains(entry.link); });
}

std::vector<QBGXDrawnJoinLinks::Span> QBGXDrawnJoinLinks::spansOf(SQLJoinSourceNodeComponent& join) const
{
    std::vector<QB::Tools::SQL::ComparedFields> comparisons;
    _callbacks.obtainJoinComparedFields(&join, comparisons);

    std::vector<Span> spans;
    int place = 0;
    for (auto compared = comparisons.begin(); compared != comparisons.end(); ++compared) {
        // Comparisons of one condition are expected side by side and are numbered from 0:
        // conditions A, A, B give places 0, 1, 0. The number is taken before anything is skipped,
        // so a comparison keeps its place when a neighbour stops or starts being drawn.
        place = compared != comparisons.begin() && compared[-1].condition == compared->condition ? place + 1 : 0;
        SQLAbstractSourceComponent* first = compared->leftItem;
        SQLAbstractSourceComponent* second = compared->rightItem;
        if (first == second)
            continue;

        std::vector<SQLAbstractSourceComponent*> left;
        std::vector<SQLAbstractSourceComponent*> right;
        _callbacks.checkItemComponentsSideOnJoinComponent(&join, {first, second}, left, right);
        Span span{compared->condition,
                  place,
                  {_items.itemOf(first), std::move(compared->leftField)},
                  {_items.itemOf(second), std::move(compared->rightField)}};
        // An empty side means that the join does not part the two items, so the comparison does
        // not cross it.
        if (left.empty() || right.empty() || !span.left.item || !span.right.item)
            continue;
        // For `p.order_id = o.id` with o on the join's left side the ends are swapped, so that
        // left means the join's left and not the text's.
        if (left.front() == second)
            std::swap(span.left, span.right);
        spans.push_back(std::move(span));
    }
    return spans;
}

std::pair<QBGXJoinLink&, bool> QBGXDrawnJoinLinks::linkFor(SQLJoinSourceNodeComponent& join,
                                                           SQLAbstractConditionComponent* condition, int place)
{
    const Entry wanted{&join, condition};
    // try_emplace leaves a known entry as it is, link included; a new one comes in with a null
    // link, which the next step fills.
    const auto [entry, isNew] = _entries.try_emplace({wanted.join.id(), wanted.condition.id(), place}, wanted);
    if (isNew)
        entry->second.link = _diagram.addChild(std::make_unique<QBGXJoinLink>());
    return {*entry->second.link, isNew};
}

QBGXJoinLink& QBGXDrawnJoinLinks::updateTableLink(SQLJoinSourceNodeComponent& join, const std::vector<Span>& spans)
{
    std::vector<QBGXJoinLink::TargetPair> pairs;
    for (const Span& span : spans)
        pairs.emplace_back(span.left.item->joinLinkAdaptor(), span.right.item->joinLinkAdaptor());

    SQLAbstractSourceComponent* left = nullptr;
    SQLAbstractSourceComponent* right = nullptr;
    _callbacks.obtainJoinComponentDisplayInfo(&join, left, right);
    // The fallback gives the link something to connect when no comparison does, such as for a join
    // still without a condition.
    std::optional<QBGXJoinLink::TargetPair> fallback;
    if (_items.itemOf(left) && _items.itemOf(right))
        fallback.emplace(_items.itemOf(left)->joinLinkAdaptor(), _items.itemOf(right)->joinLinkAdaptor());

    QBGXJoinLink& link = linkFor(join, nullptr).first;
    // The old state is copied before setTargetPairs replaces it. The link is animated when it goes
    // to or from the fallback, or when its real pairs differ; a changed fallback alone does not
    // animate it.
    const bool usedFallback = link.isUsingFallbackTargetPair();
    const std::vector<QBGXJoinLink::TargetPair> pairsBefore = link.availableTargetPairs();
    link.setJoinType(join.joinType, join.operatorText);
    link.setMarked(join.isWaitingForCondition() || (join.joinType == JoinTypeCustom && join.operatorText.empty()));
    link.setTargetPairs(std::move(pairs), fallback);
    const bool usesFallback = link.isUsingFallbackTargetPair();
    if (usesFallback != usedFallback || (!usesFallback && link.availableTargetPairs() != pairsBefore))
        link.startPromptEffectAnimation();
    return link;
}

QBGXJoinLink& QBGXDrawnJoinLinks::updateFieldLink(SQLJoinSourceNodeComponent& join, const Span& span)
{
    // A row is missing for as long as its field list has not arrived.
    const QBGXJoinLink::TargetPair pair(span.left.item->fieldJoinLinkAdaptor(span.left.field),
                                        span.right.item->fieldJoinLinkAdaptor(span.right.field));
    const bool hasRows = pair.first && pair.second;

    const auto [link, isNew] = linkFor(join, span.condition, span.place);
    const std::vector<QBGXJoinLink::TargetPair> pairsBefore = link.availableTargetPairs();
    link.setTargetPairs(hasRows ? std::vector{pair} : std::vector<QBGXJoinLink::TargetPair>());
    // An older link that had no rows before is not animated when they arrive, since the join
    // itself need not have changed.
    if (isNew || (!pairsBefore.empty() && pairsBefore.front() != pair))
        link.startPromptEffectAnimation();
    // Delete must not take away a condition that the user cannot see.
    if (!hasRows)
        _diagram.unselectObject(link);
    return link;
}

void QBGXDrawnJoinLinks::updateJoinsOf(const QBGXItem& item)
{
    const Tools::SharedSourceScopes sharing;
    std::vector<SQLJoinSourceNodeComponent*> touching;
    for (const auto& [ids, entry] : _entries) {
        // NoId as the condition picks the link of the whole join, so a join is gathered once
        // however many comparisons it has. The joins are gathered first because addOrUpdate adds
        // and erases entries.
        if (std::get<1>(ids) == QBInstanceIdPool::NoId && touches(*entry.link, item) && !entry.isDead())
            touching.push_back(entry.join);
    }
    for (SQLJoinSourceNodeComponent* join : touching)
        addOrUpdate(*join);
}

void QBGXDrawnJoinLinks::removeIf(const std::function<bool(const Entry&)>& isDoomed)
{
    std::vector<QBGXJoinLink*> doomed;
    for (const auto& [ids, entry] : _entries) {
        if (isDoomed(entry))
            doomed.push_back(entry.link);
    }
    forget(doomed);
    for (QBGXJoinLink* link : doomed)
        _diagram.removeChild(link);
}

void QBGXDrawnJoinLinks::remove(const SQLAbstractSourceComponent* component)
{
    removeIf([component](const Entry& entry) { return entry.join.get() == component; });
}

void QBGXDrawnJoinLinks::removeDead()
{
    removeIf(&Entry::isDead);
}

std::vector<QBGXDrawnJoinLinks::Key> QBGXDrawnJoinLinks::forget(const std::vector<QBGXJoinLink*>& links)
{
    std::vector<Key> keys;
    for (const QBGXJoinLink* link : links) {
        if (const std::optional<Key> key = keyOf(link))
            keys.push_back(*key);
        std::erase_if(_entries, [link](const auto& entry) { return entry.second.link == link; });
    }
    return keys;
}

std::vector<SQLJoinSourceNodeComponent*> QBGXDrawnJoinLinks::joins() const
{
    std::vector<SQLJoinSourceNodeComponent*> joins;
    for (const auto& [ids, entry] : _entries) {
        SQLJoinSourceNodeComponent* join = entry.join;
        // The map sorts by join id first, so the links of one join are neighbours and a look at
        // the last join added is enough to skip repeats.
        if (join && (joins.empty() || joins.back() != join))
            joins.push_back(join);
    }
    return joins;
}

std::optional<QBGXDrawnJoinLinks::Key> QBGXDrawnJoinLinks::keyOf(const QBGXJoinLink* link) const
{
    for (const auto& [ids, entry] : _entries) {
        if (entry.link == link && !entry.isDead())
            return Key(entry.join, entry.condition);
    }
    return std::nullopt;
}

} // namespace QB
