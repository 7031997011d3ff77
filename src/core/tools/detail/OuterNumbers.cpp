/*
 * Keeps the column numbers in GROUP BY and ORDER BY of the enclosing statement pointing at the
 * same columns while a subquery's select list is edited. The constructor must run before the edit:
 * it finds where the subquery's columns start among the outer ones and ties each number that may
 * depend on them to a column, or to a distance past the subquery. `finish` runs after the edit,
 * works out each number anew and answers the clauses it touched. A number that cannot be worked
 * out is marked instead of rewritten.
 */
#include "core/tools/detail/OuterNumbers.h"

#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SelectListWatch.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>

namespace QB::Tools::Detail {

namespace {

/// The items whose columns a star of the select list gives, in their order; none when that cannot be told, as where a
/// join matches columns by name and shows each such pair once.
std::optional<std::vector<const SQLAbstractSourceComponent*>> itemsOfStar(const SQLAbstractColumnComponent& star,
                                                                          const SourceScopes& scopes, DatabaseType type)
{
    // A star linked to its source needs no lookup by name. Otherwise the qualifiers come from the
    // field's path or, for a typed text, from its single name run; a text with more than one run,
    // or one not ending in a star, cannot be told.
    const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(&star);
    if (field && field->source)
        return std::vector<const SQLAbstractSourceComponent*>{field->source.get()};
    NamePath qualifiers = field ? field->path : NamePath{};
    if (const auto* text = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&star)) {
        const std::vector<TextNames::NameRun> runs = TextNames::readNames(text->expression, type).runs;
        if (runs.size() != 1 || !runs[0].endsInStar)
            return std::nullopt;
        for (const auto& part : runs[0].parts)
            qualifiers.push_back(part.name);
    }
    if (!qualifiers.empty()) {
        const SQLAbstractSourceComponent* item = scopes.itemCalled(qualifiers);
        return item ? std::optional(std::vector{item}) : std::nullopt;
    }
    // From here on the star is bare, so it takes in every item. A join by names shows fewer
    // columns than its items have together, and adding up their counts would give numbers that are
    // too high.
    if (std::ranges::any_of(scopes.joins(), [](const auto* join) { return matchesByName(*join); }))
        return std::nullopt;
    std::vector<const SQLAbstractSourceComponent*> items;
    for (const SQLAbstractSourceComponent* item : scopes.items()) {
        // A bracket without alias adds nothing itself and is passed over; one with an alias makes
        // the whole star untellable.
        if (const bool isBracket = dynamic_cast<const SQLBracketedSourceNodeComponent*>(item); !isBracket)
            items.push_back(item);
        else if (!item->alias.empty())
            return std::nullopt;
    }
    return items;
}

/// How many columns a star gives of an item other than the subquery, when the window knows.
std::optional<int> columnCountOf(const SQLAbstractSourceComponent& item, const QBEngine& engine)
{
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item)) {
        const auto names = obtainKnownSubqueryFieldList(&engine, subquery);
        return names ? std::optional(static_cast<int>(names->size())) : std::nullopt;
    }
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(&item))
        return std::nullopt;
    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(&item, &engine, true).candidate;
    // A table with no children listed counts as unknown rather than as having zero columns, which
    // would shift the numbers after it.
    return table && !table->children.empty() ? std::optional(static_cast<int>(table->children.size()))
                                              : std::nullopt;
}

/// How many columns the select list gives, when each of its columns gives one.
std::optional<int> countOf(const ColumnList& columns)
{
    if (std::ranges::any_of(columns, [](const auto& column) { return !column || givesManyColumns(*column); }))
        return std::nullopt;
    return static_cast<int>(columns.size());
}

} // namespace

OuterNumbers::OuterNumbers(const QBEngine& engine, SQLSelectStmtComponent& statement)
    : _statement(statement), _count(countOf(statement.select.columns)), _columnsBefore(idsOf(statement.select.columns))
{
    const int layer = engine.currentTopLevelQueryComponentLayer() - 1;
    auto* around = layer >= 0 ? dynamic_cast<SQLSelectStmtComponent*>(engine.topLevelQueryComponent(layer)) : nullptr;
    // Applies only when the statement is the one of the current layer and there is a statement
    // around it. On this return and the next nothing is tied, so `finish` changes nothing.
    if (!around || engine.topLevelQueryComponent(layer + 1) != &statement)
        return;
    const auto subqueries = obtainItemSourceComponents<SQLSubquerySourceComponent>(around->from.root.get());
    const auto subquery = std::ranges::find_if(
        subqueries, [&](const SQLSubquerySourceComponent* item) { return item->statement.get() == &statement; });
    if (subquery == subqueries.end())
        return;

    // Where the subquery's columns start among the columns around, as long as every star before them is known.
    const DatabaseType type = engine.databaseType();
    const SourceScopes scopes(around->from.root.get(), type);
    std::optional<int> counted = 0;
    bool isFound = false;
    // `counted` is the number of outer columns so far, and stays empty once a count is unknown.
    // The first unknown count ahead of the subquery fixes `_knownBefore`: outer numbers up to it
    // cannot be moved by the edit.
    const auto add = [&](std::optional<int> count) {
        if (!isFound && counted && !count)
            _knownBefore = *counted;
        counted = counted && count ? std::optional(*counted + *count) : std::nullopt;
    };
    for (const auto& column : around->select.columns) {
        if (!column || !givesManyColumns(*column)) {
            add(1);
            continue;
        }
        const auto items = itemsOfStar(*column, scopes, type);
        if (!items) {
            // It may take in the subquery too.
            _isGivenTwice = isFound;
            // This must come before `isFound` is set, because `add` records `_knownBefore` only
            // while the subquery has not been found.
            add(std::nullopt);
            isFound = true;
            continue;
        }
        for (const SQLAbstractSourceComponent* item : *items) {
            if (item == *subquery) {
                _isGivenTwice = isFound;
                // Only the first appearance sets the start, and it stays empty if a star before it
                // could not be counted. For `a, sub.*, b` the start is 1.
                if (!isFound)
                    _start = counted;
                isFound = true;
            }
            add(item == *subquery ? _count : columnCountOf(*item, engine));
        }
    }
    if (_start)
        _knownBefore = *_start;
    // If no star of the outer list gives the subquery's columns, its edits move no outer number.
    if (!isFound)
        return;

    _layer = layer;
    for (const auto element : {TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementOrderBy}) {
        if (!countsColumns(element, type))
            continue;
        for (const auto& entry : *columnsOf(*around, element)) {
            auto* free = dynamic_cast<SQLAnyExpressionColumnComponent*>(entry.get());
            // An entry that already has a position is not followed by its number here.
            if (!free || free->position)
                continue;
            // An entry that is a number as a whole has no offset, and its full text will be
            // replaced. Otherwise the text must contain exactly one such number, whose place is
            // kept; `finish` writes at that same place, so the text must not change in between.
            if (const int number = columnNumberOf(*free))
                tie(*free, std::nullopt, 0, number, element);
            else if (const auto numbers = columnNumbersIn(free->expression, false); numbers.size() == 1)
                tie(*free, numbers[0].first, numbers[0].second,
                    std::stoi(free->expression.substr(numbers[0].first, numbers[0].second)), element);
        }
    }
}

void OuterNumbers::tie(SQLAnyExpressionColumnComponent& entry, std::optional<std::size_t> offset, std::size_t length,
                       int number, TopLevelQueryComponentElementEnum element)
{
    if (number <= _knownBefore)
        return;
    Tie tie{.entry = &entry, .offset = offset, .length = length, .element = element};
    // Take `a, sub.*, b` with two columns in the subquery, so start 1 and count 2. Number 3 gives
    // index 1, the subquery's second column; number 4 gives index 2, which is 0 past the subquery.
    // Without a known start or count the tie gets neither, and `numberOf` may have no answer for
    // it.
    const int index = number - 1 - _start.value_or(0);
    if (_start && _count && index < *_count)
        tie.column = _statement.select.columns[static_cast<std::size_t>(index)].get();
    else if (_start && _count)
        tie.pastSubquery = index - *_count;
    _ties.push_back(tie);
}

std::optional<int> OuterNumbers::numberOf(const Tie& tie) const
{
    const std::optional<int> count = countOf(_statement.select.columns);
    if (!_start || !count)
        return std::nullopt;
    // In the example above, adding a third column turns number 4 into 1 + 3 + 0 + 1 = 5. When the
    // subquery's columns appear twice, one shift is not enough for what follows, so there is no
    // answer.
    if (tie.pastSubquery >= 0)
        return _isGivenTwice ? std::nullopt : std::optional(*_start + *count + tie.pastSubquery + 1);
    const SQLAbstractColumnComponent* column = tie.column.get();
    // A tied column that is no longer in the list has no index, and so no number. One that moved
    // to the front of the example gets 1 + 0 + 1 = 2.
    const std::optional<int> index = column ? countedIndexOf(_statement.select.columns, column) : std::nullopt;
    return index ? std::optional(*_start + *index + 1) : std::nullopt;
}

Elements OuterNumbers::finish()
{
    Elements changed;
    // Comparing the ids in order catches added, removed and moved columns; an edit that keeps them
    // all in place leaves the numbers alone.
    if (_ties.empty() || idsOf(_statement.select.columns) == _columnsBefore)
        return changed;
    for (const Tie& tie : _ties) {
        SQLAnyExpressionColumnComponent* entry = tie.entry.get();
        if (!entry)
            continue;
        const std::optional<int> number = numberOf(tie);
        if (!number) {
            // The text stays as it is, and the entry's position points at the entry itself. The
            // constructor passes over entries with a position, so a later edit will not tie this
            // number to whatever column it happens to hit.
            entry->position = entry;
            changed.insert(tie.element);
            continue;
        }
        const std::string written = std::to_string(*number);
        std::string& text = entry->expression;
        // A clause is reported only if its text really changes; a number that comes out the same
        // goes to `continue`.
        if (!tie.offset && text != written)
            text = written;
        else if (tie.offset && text.compare(*tie.offset, tie.length, written) != 0)
            text.replace(*tie.offset, tie.length, written);
        else
            continue;
        changed.insert(tie.element);
    }
    return changed;
}

} // namespace QB::Tools::Detail
