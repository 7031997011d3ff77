/*
 * Decides whether GROUP BY covers a field, a star or the names in a typed expression. The
 * constructor reads the clause once into two stores: the select columns grouped as a whole, and
 * the names grouped, each with the item it was resolved to, if any. Typed entries are taken apart
 * recursively, since a number or an alias leads to a select column that may itself be typed text.
 * groups and groupsText then answer from these stores, from the columns merged by joins and, for
 * PostgreSQL, from primary keys.
 */
#include "core/tools/detail/Grouping.h"

#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/detail/MergedColumns.h"
#include "core/tools/detail/SelectListWatch.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <array>

namespace QB::Tools::Detail {

namespace {

const auto* asField(const SQLAbstractColumnComponent* column)
{
    return dynamic_cast<const SQLFieldColumnComponent*>(column);
}

// Takes the null that asField gives for other columns. An aggregate or a star names no single
// field to group by.
bool isPlainField(const SQLFieldColumnComponent* field)
{
    return field && field->aggregate.empty() && !field->isWildcard;
}

/// The text after the words, as in `ROLLUP (a, b)`; none when it does not begin with them.
std::optional<std::string_view> afterWords(std::string_view text, std::initializer_list<std::string_view> words)
{
    for (const std::string_view word : words) {
        text = String::trimmed(text);
        if (text.size() < word.size() || !String::equalsIgnoringCase(text.substr(0, word.size()), word))
            return std::nullopt;
        text.remove_prefix(word.size());
        // Keeps a longer name from passing for the keyword: `cube_id` leaves `_id` and is refused,
        // while `CUBE(a)` leaves `(a)`.
        if (!text.empty() && !String::isSpace(text.front()) && text.front() != '(')
            return std::nullopt;
    }
    return text;
}

} // namespace

Grouping::Grouping(const SQLSelectStmtComponent& statement, const SourceScopes& scopes, const QBEngine& engine,
                   const CountedColumn& counted)
    : _statement(statement), _scopes(scopes), _engine(engine), _type(engine.databaseType()), _merged(scopes, engine)
{
    for (const auto& entry : statement.groupBy.columns) {
        if (!entry)
            continue;
        // An entry that counts to a select column groups that column, and is not read as a name or
        // text itself.
        if (const SQLAbstractColumnComponent* column = counted(*entry))
            addColumn(*column);
        else
            addEntry(*entry);
    }
}

bool Grouping::groups(const SQLFieldColumnComponent& field) const
{
    const SQLAbstractSourceComponent* item = _scopes.itemOf(field);
    if (field.isWildcard) {
        if (item)
            return groupsAllFieldsOf(*item);
        if (field.source || !field.path.empty())
            return false;
        // A bare star needs every item covered, so one item whose fields are unknown is enough to
        // refuse it, unless its key is grouped. A bracket node passes without being looked at.
        return std::ranges::all_of(_scopes.items(), [&](const SQLAbstractSourceComponent* each) {
            return dynamic_cast<const SQLBracketedSourceNodeComponent*>(each) || groupsAllFieldsOf(*each, true);
        });
    }
    return _columns.contains(&field) || isNamed(item, field.path, field.name) || (item && groupsKeyOf(*item));
}

// Refuses the text only for a name that resolves to an item and is neither grouped nor covered by
// that item's key. A name that cannot be resolved is let through. With GROUP BY a.x, `a.x + b.y`
// fails at `b.y`, unless the key of `b` is grouped.
bool Grouping::groupsText(const SQLAnyExpressionColumnComponent& column) const
{
    if (_columns.contains(&column))
        return true;
    for (const TextNames::NameRun& run : TextNames::readNames(column.expression, _type).runs) {
        // Names inside an aggregate need no grouping, and those in a subquery belong to its own
        // scope.
        if (run.inSubquery || run.inAggregate || run.isCall || run.afterDot || run.endsInStar)
            continue;
        NamePath qualifiers;
        for (std::size_t part = 0; part + 1 < run.parts.size(); ++part)
            qualifiers.push_back(run.parts[part].name);
        const std::string& name = run.parts.back().name;
        const bool isAlias =
            qualifiers.empty() && std::ranges::any_of(_statement.select.columns, [&](const auto& selected) {
                return selected && !selected->alias.empty() && namesSameColumn(_type, selected->alias, name);
            });
        const SQLAbstractSourceComponent* item =
            qualifiers.empty() ? (isAlias ? nullptr : onlyItemWithField(name)) : _scopes.itemMeantBy(qualifiers);
        if (item && !isNamed(item, qualifiers, name) && !groupsKeyOf(*item))
            return false;
    }
    return true;
}

// Null means either that no item is known to have the field or that two are, so groupsText treats
// both as undecided. Items whose fields are unknown do not count.
const SQLAbstractSourceComponent* Grouping::onlyItemWithField(const std::string& name) const
{
    const SQLAbstractSourceComponent* found = nullptr;
    for (const SQLAbstractSourceComponent* item : _scopes.items()) {
        const std::optional<std::vector<std::string>> fields = knownFieldsOf(_engine, *item);
        if (!fields || std::ranges::none_of(
                           *fields, [&](const std::string& field) { return namesSameColumn(_type, field, name); }))
            continue;
        if (found)
            return nullptr;
        found = item;
    }
    return found;
}

void Grouping::addEntry(const SQLAbstractColumnComponent& entry)
{
    if (const auto* field = asField(&entry); isPlainField(field)) {
        _names.push_back({_scopes.itemOf(*field), field->path, field->name});
    } else if (const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&entry)) {
        addText(free->expression);
    }
}

// The set also ends the recursion through aliases: a typed column `a` with the alias `a` leads
// addName back to itself, where the second insert fails.
void Grouping::addColumn(const SQLAbstractColumnComponent& column)
{
    // A typed column may hold a number that counts to itself.
    if (_columns.insert(&column).second)
        addEntry(column);
}

void Grouping::addText(const std::string& text)
{
    const ColumnList& selectList = _statement.select.columns;
    for (const std::string& item : TextNames::readListItems(text, _type)) {
        if (const int counted = columnNumberOf(item);
            counted > 0 && countsColumns(TopLevelQueryComponentElementGroupBy, _type)) {
            // Positions count from 1: with three columns, `3` reads index 2 and `4` groups
            // nothing. Either way the number is not tried as a name.
            if (counted <= std::ssize(selectList) && countedIndexOf(selectList, selectList[counted - 1].get()))
                addColumn(*selectList[counted - 1]);
            continue;
        }
        const std::optional<std::string_view> sets = afterWords(item, {"GROUPING", "SETS"});
        const std::optional<std::string_view> list = sets ? sets : afterWords(item, {"ROLLUP"});
        // Without a keyword the item itself is tried, so plain brackets are opened as well.
        // `GROUPING SETS ((a, b), ROLLUP (c))` is unwrapped level by level until `a`, `b` and `c`
        // are added, and a field counts as grouped even if just one of the sets holds it.
        const std::string inner(list ? *list : afterWords(item, {"CUBE"}).value_or(item));
        if (const std::optional<std::string> listed = TextNames::readInsideBrackets(inner, _type)) {
            addText(*listed);
            continue;
        }
        // A name by itself, and nothing else: an expression groups no field, however it names one.
        const TextNames::TextReading reading = TextNames::readNames(item, _type);
        if (reading.runs.size() != 1)
            continue;
        const TextNames::NameRun& run = reading.runs.front();
        const TextNames::NameRun::Part& last = run.parts.back();
        // The name has to span the whole item. In `a + 1` it ends at 1 while the size is 5, so
        // nothing is added; in `a.b` the last part starts at 2 with length 1 and reaches the size,
        // 3.
        if (run.isCall || run.endsInStar || run.afterDot || run.parts.front().offset != 0 ||
            last.offset + last.length != item.size())
            continue;
        NamePath qualifiers;
        for (std::size_t part = 0; part + 1 < run.parts.size(); ++part)
            qualifiers.push_back(run.parts[part].name);
        addName(qualifiers, last.name);
    }
}

void Grouping::addName(const NamePath& qualifiers, std::string name)
{
    // A name alone may be a column's alias.
    if (qualifiers.empty()) {
        for (const auto& column : _statement.select.columns) {
            if (column && !column->alias.empty() && namesSameColumn(_type, column->alias, name))
                addColumn(*column);
        }
    }
    // Stored even when an alias matched, so a bare name groups both the aliased column and a field
    // of that name. Its null item and empty qualifiers are what isNamed recognises as a bare name.
    _names.push_back({qualifiers.empty() ? nullptr : _scopes.itemMeantBy(qualifiers), qualifiers, std::move(name)});
}

bool Grouping::isNamed(const SQLAbstractSourceComponent* item, const NamePath& qualifiers,
                       const std::string& name) const
{
    return std::ranges::any_of(_names, [&](const Name& named) {
        if (!namesSameColumn(_type, named.name, name))
            return false;
        // A resolved name covers its own item alone: GROUP BY a.id does not group `b.id`, nor a
        // field whose item was not found.
        if (named.item)
            return named.item == item;
        // A bare name stands for the column that a join by names has merged the item's into, if it has.
        if (named.qualifiers.empty())
            return !item || !_merged.leavesOut(*item, name);
        // With both sides unresolved, only the same spelling of the qualifiers counts: an unknown
        // `x.id` groups `x.id` but not `y.id`.
        return !item && named.qualifiers == qualifiers;
    });
}

bool Grouping::groupsAllFieldsOf(const SQLAbstractSourceComponent& item, bool throughBareStar) const
{
    if (groupsKeyOf(item))
        return true;
    const std::optional<std::vector<std::string>> fields = knownFieldsOf(_engine, item);
    // Unknown or empty field lists answer false, as all_of would be true for an empty one. A bare
    // star shows a merged column once, so the copy left out is excused there: after a join USING
    // (id), GROUP BY id and all the other fields covers `*`, but not the qualified star of the
    // item whose `id` is left out.
    return fields && !fields->empty() && std::ranges::all_of(*fields, [&](const std::string& field) {
               return isNamed(&item, {}, field) || (throughBareStar && _merged.leavesOut(item, field));
           });
}

// PostgreSQL lets the other columns of a table stand ungrouped once GROUP BY holds its whole
// primary key.
bool Grouping::groupsKeyOf(const SQLAbstractSourceComponent& item) const
{
    if (_type != DatabaseTypePostgreSQL)
        return false;
    // Until the fields of a table are known, any of them that GROUP BY names may be its key.
    const auto mayBeKey = [&] {
        // Compares the resolved item, so a bare name from typed text, stored without one, does not
        // count here.
        return std::ranges::any_of(_names, [&](const Name& named) { return named.item == &item; });
    };
    if (dynamic_cast<const SQLAnyExpressionSourceComponent*>(&item))
        return mayBeKey();
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(&item))
        return false;
    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(&item, &_engine, true).candidate;
    if (!table || table->children.empty())
        return mayBeKey();
    // Neither a view nor a table without a primary key has one to group by.
    if (table->type != IdentifierTypeTable ||
        std::ranges::none_of(table->children, &QBIdentifierCandidate::inPrimaryKey))
        return false;
    // Every part of the key has to be named: for a key of `order_id` and `line`, GROUP BY order_id
    // alone is not enough. The check above for a key is needed because all_of would also hold for
    // a table that has none.
    return std::ranges::all_of(table->children, [&](const QBIdentifierCandidate* field) {
        return !field->inPrimaryKey || isNamed(&item, {}, field->name);
    });
}

} // namespace QB::Tools::Detail
