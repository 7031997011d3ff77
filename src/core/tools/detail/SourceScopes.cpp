/*
 * One walk of the FROM tree gives every item other than a join a running position, and every join
 * and bracket a half-open range of positions; the later questions about sight, names and hidden
 * items then come down to comparing integers. The maps are filled in the constructor and only read
 * afterwards, through raw pointers into the tree. The second half keeps finished pictures per
 * thread, keyed by root and database type: one cache lasts as long as the outermost
 * SharedSourceScopes, the other until the engine's change count moves.
 */
#include "core/tools/detail/SourceScopes.h"

#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/SourceChain.h"

#include <algorithm>
#include <functional>

namespace QB::Tools::Detail {

namespace {

// Only the last qualifier is looked at, and the empty check must come first, since back() of an
// empty path is undefined.
bool hasDottedName(const SQLAbstractSourceComponent& item)
{
    const NamePath name = qualifiersOf(item);
    return !name.empty() && name.back().find('.') != std::string::npos;
}

/// Whether the bracket holds a join, inside any brackets without an alias, which are only parentheses.
bool holdsJoin(const SourceNode& bracket)
{
    // `((a JOIN b))` holds a join, while `((a JOIN b) AS x)` does not: the descent stops at the
    // first inner bracket with an alias.
    const SourceNode* content = bracket.left.get();
    while (isBracket(content) && content->value->alias.empty())
        content = content->left.get();
    return joinAt(content) != nullptr;
}

} // namespace

SourceScopes::SourceScopes(const SourceNode* root, DatabaseType type) : _type(type)
{
    // The brackets open around the node, each with the joins inside it.
    std::vector<std::pair<std::vector<const SQLJoinSourceNodeComponent*>, Bracket>> brackets;
    walkSourceTree(root, [&](WalkStep step, const SourceNode& node) {
        // The number of items entered so far: on entering an item its own position, and on any
        // later step one past the last item before it. For `a JOIN (b JOIN c)`, a is 0, the
        // bracket 1, b 2 and c 3, and the bracket's content is [2, 4).
        const int position = static_cast<int>(_items.size());
        SQLJoinSourceNodeComponent* join = joinAt(&node);
        if (!join) {
            if (step == WalkStep::Enter) {
                _positions.emplace(node.value.get(), position);
                _items.push_back(node.value.get());
            }
            if (!isBracket(&node))
                return;
            if (step == WalkStep::Enter) {
                const int listBegin = brackets.empty() ? 0 : brackets.back().second.begin;
                // In `(a JOIN b) JOIN c` the bracket has position 0, where its list begins, so it
                // is no FROM of its own; in `c JOIN (a JOIN b)` it has position 1 and is one.
                // Inside another bracket the list begins right after that bracket's own position.
                const bool isFirst = position == listBegin && node.value->alias.empty();
                brackets.push_back({{}, {position + 1, 0, !isFirst && holdsJoin(node)}});
            } else {
                auto [inside, bracket] = std::move(brackets.back());
                brackets.pop_back();
                bracket.end = position;
                // Only the joins directly in this bracket are listed here; those of a nested
                // bracket got their narrower level when that one closed.
                for (const SQLJoinSourceNodeComponent* inner : inside)
                    _levels[inner] = {bracket.begin, bracket.end};
                _brackets.push_back(bracket);
                // Run while the bracket's content is still the tail of `_items`, so searching to
                // the end covers exactly this bracket.
                _mayHideNames |=
                    type == DatabaseTypeSQLite && bracket.isOwnFrom &&
                    std::any_of(_items.begin() + bracket.begin, _items.end(),
                                [](const SQLAbstractSourceComponent* item) { return hasDottedName(*item); });
            }
            return;
        }
        // Noted on entry, while the innermost open bracket is the one that holds the join.
        if (step == WalkStep::Enter && !brackets.empty())
            brackets.back().first.push_back(join);

        Reach& reach = _reaches[join];
        switch (step) {
        case WalkStep::Enter:
            reach.begin = position;
            break;
        case WalkStep::BetweenOperands:
            _joins.push_back(join);
            reach.split = position;
            // The left operand has been walked completely by now, so its range is final and can be
            // handed on. In `a JOIN b, c JOIN d` the last join has the comma on its left and takes
            // over the comma's split, 2: it reaches c and d, but neither a nor b.
            if (const SQLJoinSourceNodeComponent* previous = joinAt(node.left.get())) {
                Reach& inner = _reaches[previous];
                reach.begin = previous->joinType == JoinTypeComma ? inner.split : inner.begin;
                inner.outer = join->joinType == JoinTypeComma ? nullptr : join;
            }
            break;
        case WalkStep::Leave:
            reach.end = position;
            break;
        }
    });
}

int SourceScopes::positionOf(const SQLAbstractSourceComponent* item) const
{
    const auto found = _positions.find(item);
    return found == _positions.end() ? NoPosition : found->second;
}

const SourceScopes::Reach* SourceScopes::reachOf(const SQLAbstractSourceComponent* join) const
{
    const auto found = _reaches.find(join);
    return found == _reaches.end() ? nullptr : &found->second;
}

// Also 0 for a join that is not in the tree, so the result alone does not prove that the join is
// there.
int SourceScopes::levelBeginOf(const SQLJoinSourceNodeComponent* join) const
{
    const auto level = _levels.find(join);
    return level == _levels.end() ? 0 : level->second.first;
}

bool SourceScopes::reaches(const SQLJoinSourceNodeComponent* join, const SQLAbstractSourceComponent* item) const
{
    const Reach* reach = reachOf(join);
    const int position = positionOf(item);
    // A comma has no left side here: its range starts at its right operand. An unknown item has
    // position -1, which lies below every start and so fails the first comparison.
    return reach && position >= (join->joinType == JoinTypeComma ? reach->split : reach->begin) &&
           position < reach->end;
}

bool SourceScopes::sees(const SQLJoinSourceNodeComponent* join, const SQLAbstractSourceComponent* item) const
{
    if (_type != DatabaseTypeSQLite)
        return reaches(join, item);
    const int position = positionOf(item);
    const auto level = _levels.find(join);
    if (!reachOf(join) || position == NoPosition)
        return false;
    // Without a level the join stands outside brackets and sees every item of the clause.
    // Otherwise the range of its bracket decides, which takes in the content of brackets nested in
    // it.
    return level == _levels.end() || (position >= level->second.first && position < level->second.second);
}

SQLAbstractSourceComponent* SourceScopes::itemCalled(const NamePath& qualifiers) const
{
    if (qualifiers.empty())
        return nullptr;
    const auto names = std::bind_front(namesSameSource, _type);
    // When several items match, the first in the order of the text wins.
    const auto found = std::ranges::find_if(_items, [&](const SQLAbstractSourceComponent* item) {
        if (const std::string& alias = aliasInClause(*item); !alias.empty())
            return qualifiers.size() == 1 && names(qualifiers.back(), alias);
        const auto* table = exactCast<SQLIdentifierSourceComponent>(item);
        // Qualifiers are matched from the table's name backwards, so `dbo.t` finds a table t whose
        // path ends in dbo, whatever stands before that. The size check must precede std::equal,
        // which would otherwise read past the start of a shorter path.
        return table && names(table->name, qualifiers.back()) && qualifiers.size() <= table->path.size() + 1 &&
               std::equal(qualifiers.rbegin() + 1, qualifiers.rend(), table->path.rbegin(), names);
    });
    return found == _items.end() ? nullptr : *found;
}

SQLAbstractSourceComponent* SourceScopes::itemMeantBy(const NamePath& qualifiers) const
{
    if (SQLAbstractSourceComponent* item = itemCalled(qualifiers); item || qualifiers.empty())
        return item;
    const auto found = std::ranges::find_if(_items, [&](const SQLAbstractSourceComponent* item) {
        return std::ranges::equal(fullNameOf(item), qualifiers, std::bind_front(namesSameSource, _type));
    });
    return found == _items.end() ? nullptr : *found;
}

SQLAbstractSourceComponent* SourceScopes::itemOf(const SQLFieldColumnComponent& field) const
{
    // A field that was bound once never falls back on its qualifiers, so another item that now has
    // the same name is not taken for its lost source.
    return field.source.id() == QBInstanceIdPool::NoId ? itemMeantBy(field.path) : field.source.get();
}

bool SourceScopes::hidesName(const SQLAbstractSourceComponent* item, const SQLJoinSourceNodeComponent* join) const
{
    const int position = _mayHideNames ? positionOf(item) : NoPosition;
    if (position == NoPosition || !hasDottedName(*item))
        return false;
    const Reach* reach = join ? reachOf(join) : nullptr;
    // With a null `join` there is no reach, so any bracket of its own FROM around the item hides
    // it. Otherwise a bracket that also holds the join does not count, because the name is then
    // looked up from inside.
    return std::ranges::any_of(_brackets, [&](const Bracket& bracket) {
        return bracket.isOwnFrom && bracket.holds(position) && !bracket.holdsJoinOf(reach);
    });
}

bool SourceScopes::hidesItemOf(const SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join) const
{
    // A null item is not in the map of positions, so it leaves at the check below just like a
    // foreign one.
    const SQLAbstractSourceComponent* item = _mayHideNames ? itemOf(field) : nullptr;
    const int position = positionOf(item);
    if (position == NoPosition)
        return false;
    // The SQL calls a field other than a star by the outermost bracket with an alias that holds the field's item and
    // not the place where it stands.
    const Reach* reach = join ? reachOf(join) : nullptr;
    // Inner brackets come first, so the last assignment leaves the outermost match. `position`
    // stays that of the field's own item throughout, while `item` moves outwards.
    for (const Bracket& bracket : _brackets) {
        // The bracket's own item stands directly before its content. Its position is therefore
        // outside its own range, and hidesName tests it only against the brackets further out.
        const SQLAbstractSourceComponent* around = _items[bracket.begin - 1];
        if (!field.isWildcard && bracket.holds(position) && !bracket.holdsJoinOf(reach) && !around->alias.empty())
            item = around;
    }
    return hidesName(item, join);
}

std::vector<SQLAbstractConditionComponent*>
SourceScopes::strayConditionsOf(const SQLJoinSourceNodeComponent* join) const
{
    std::vector<SQLAbstractConditionComponent*> strays;
    if (!reachOf(join) || !join->isConditionsAvailable())
        return strays;

    const auto isStray = [&](const SQLFieldColumnComponent* field) {
        const SQLAbstractSourceComponent* item = itemOf(*field);
        // This asks `reaches` and not the wider `sees`, for SQLite too. In `a, b JOIN c ON a.id =
        // c.id` the join's range is [1, 3) and a has position 0, so the condition is listed.
        return item ? !reaches(join, item) : field->source.expired();
    };
    for (SQLAbstractConditionComponent* condition : conditionsOf(join->conditions.get())) {
        if (std::ranges::any_of(fieldsOfCondition(condition), isStray))
            strays.push_back(condition);
    }
    return strays;
}

bool isLinkable(const SQLAbstractSourceComponent* source)
{
    return exactCast<SQLIdentifierSourceComponent>(source) || exactCast<SQLSubquerySourceComponent>(source);
}

} // namespace QB::Tools::Detail

namespace QB::Tools {

namespace {

thread_local SharedSourceScopes* sharedScopes = nullptr;

/// What was read of one engine's query since its last change.
struct KeptScopes {
    // Raw node pointers serve as keys, so they hold only for this engine at this change count; a
    // call for another engine or a later count drops the whole map.
    QBInstanceIdPool::Id engine = QBInstanceIdPool::NoId;
    std::uint64_t changeCount = 0;
    std::map<std::pair<const SourceNode*, DatabaseType>, std::shared_ptr<const Detail::SourceScopes>> built;
};

thread_local KeptScopes keptScopes;

} // namespace

// Only the outermost object on a thread registers itself; nested ones use its map and leave the
// pointer alone when they go. It has to outlive them for the sharing to last.
SharedSourceScopes::SharedSourceScopes() : _outer(sharedScopes)
{
    if (!_outer)
        sharedScopes = this;
}

SharedSourceScopes::~SharedSourceScopes()
{
    if (!_outer)
        sharedScopes = nullptr;
}

std::shared_ptr<const Detail::SourceScopes>& SharedSourceScopes::slotFor(Built& built, const SourceNode* root,
                                                                         DatabaseType type)
{
    return built[{root, type}];
}

std::shared_ptr<const Detail::SourceScopes> SharedSourceScopes::of(const SourceNode* root, DatabaseType type)
{
    if (!sharedScopes)
        return std::make_shared<const Detail::SourceScopes>(root, type);
    // Nothing here checks for changes of the tree: while the outermost object lives, a picture
    // once built is handed out until `share` replaces it.
    std::shared_ptr<const Detail::SourceScopes>& scopes = slotFor(sharedScopes->_built, root, type);
    if (!scopes)
        scopes = std::make_shared<const Detail::SourceScopes>(root, type);
    return scopes;
}

std::shared_ptr<const Detail::SourceScopes> SharedSourceScopes::of(const QBEngine& engine, const SourceNode* root)
{
    return of(engine, root, engine.databaseType());
}

std::shared_ptr<const Detail::SourceScopes> SharedSourceScopes::of(const QBEngine& engine, const SourceNode* root,
                                                                   DatabaseType type)
{
    if (keptScopes.engine != engine.id() || keptScopes.changeCount != engine.changeCount())
        keptScopes = {engine.id(), engine.changeCount(), {}};
    std::shared_ptr<const Detail::SourceScopes>& kept = keptScopes.built[{root, type}];
    if (sharedScopes) {
        std::shared_ptr<const Detail::SourceScopes>& shared = slotFor(sharedScopes->_built, root, type);
        // The shared slot takes precedence, so a picture put there by `share` also replaces the
        // kept one; the kept one only fills an empty slot and saves a second walk.
        if (!shared)
            shared = kept ? kept : std::make_shared<const Detail::SourceScopes>(root, type);
        kept = shared;
        return shared;
    }
    if (!kept)
        kept = std::make_shared<const Detail::SourceScopes>(root, type);
    return kept;
}

void SharedSourceScopes::share(const std::shared_ptr<const Detail::SourceScopes>& scopes, const SourceNode* root,
                               DatabaseType type)
{
    slotFor((sharedScopes ? *sharedScopes : *this)._built, root, type) = scopes;
}

} // namespace QB::Tools
