/*
 * Keeps names in a statement meaning what they meant while the statement is edited. `AliasWatch`
 * is built before the edit and notes, for bare names in kept texts and for fields, the output
 * column or FROM item that each is found to call. After the edit, `finish` binds the same names
 * again and rewrites those whose meaning has moved: with the item's qualifier, or with the output
 * column's expression. `NameReader` does the binding against the statement as it stands at that
 * moment. `expectOtherTable` and `expectRename` tell the watch about the edit, so they must come
 * before `finish`.
 */
#include "core/tools/detail/AliasWatch.h"

#include "core/base/Callback.h"
#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/KeptTexts.h"

#include <algorithm>
#include <map>
#include <utility>

namespace QB::Tools::Detail {

namespace {

using NameBinding::Place;

/// The clauses whose bare names may call an output column.
bool isWatched(TopLevelQueryComponentElementEnum element)
{
    switch (element) {
    case TopLevelQueryComponentElementFrom:
    case TopLevelQueryComponentElementWhere:
    case TopLevelQueryComponentElementGroupBy:
    case TopLevelQueryComponentElementHaving:
    case TopLevelQueryComponentElementOrderBy:
        return true;
    default:
        return false;
    }
}

// Names kept under FROM are read as those of an ON condition, a place that `NameBinding::placeOf`
// is not asked for here.
Place placeIn(TopLevelQueryComponentElementEnum element, bool standsAlone)
{
    return element == TopLevelQueryComponentElementFrom ? Place::On : NameBinding::placeOf(element, standsAlone);
}

/// The select list sees no output columns.
std::optional<Place> placeOf(TopLevelQueryComponentElementEnum element, bool standsAlone)
{
    // Without a place, `note` and `keeps` skip the binding to aliases and look at the columns of
    // the FROM items alone.
    if (element == TopLevelQueryComponentElementSelect)
        return std::nullopt;
    return placeIn(element, standsAlone);
}

// Offset and length point into the text as it was read, so they hold only until that text is
// changed. `finish` therefore reads the names anew and does not store these spans across the edit.
struct BareName {
    std::size_t offset;
    std::size_t length;
    std::string name;
    bool standsAlone;
};

/// The names of a text that stand by themselves, outside its subqueries.
std::vector<BareName> bareNamesOf(const std::string& text, DatabaseType type)
{
    std::vector<BareName> names;
    for (const TextNames::NameRun& run : TextNames::readNames(text, type).runs) {
        // In `t.a + f(b)`, `t.a` has two parts and `f` is a call, so `b` is the one name left.
        if (run.parts.size() == 1 && !run.isCall && !run.afterDot && !run.endsInStar && !run.inSubquery)
            names.push_back({run.parts[0].offset, run.parts[0].length, run.parts[0].name, run.standsAlone});
    }
    return names;
}

/// A name, or a call, which needs no brackets around it wherever it is put.
bool standsByItself(const std::string& text, DatabaseType type)
{
    const std::vector<TextNames::NameRun> runs = TextNames::readNames(text, type).runs;
    // A text that starts with something other than a name gets brackets, as does one without
    // names. `a + b` starts with a name, but ` + b` is left after it and `a` is no call, so it
    // becomes `(a + b)`.
    if (runs.empty() || runs[0].parts.front().offset != 0)
        return false;
    const TextNames::NameRun::Part& last = runs[0].parts.back();
    const std::string rest = text.substr(last.offset + last.length);
    return rest.empty() ? !runs[0].endsInStar : runs[0].isCall && TextNames::readInsideBrackets(rest, type);
}

/// A field that the generator writes as a bare name.
bool isBareField(const SQLFieldColumnComponent& field)
{
    // The ids are asked, not the pointers: a reference whose target is gone keeps its id, so a
    // field that has lost its table is not mistaken for a bare name.
    return field.source.id() == QBInstanceIdPool::NoId && field.aliasColumn.id() == QBInstanceIdPool::NoId &&
           field.path.empty() && !field.isWildcard && field.aggregate.empty() && !field.name.empty();
}

/// The values of each operand of the conditions that print fields of the clause.
std::vector<ColumnList*> valueListsOf(SQLSelectStmtComponent& statement, TopLevelQueryComponentElementEnum element)
{
    std::vector<SQLAbstractConditionComponent*> heads;
    if (element == TopLevelQueryComponentElementWhere)
        heads.push_back(statement.where.conditions.get());
    else if (element == TopLevelQueryComponentElementHaving)
        heads.push_back(statement.having.conditions.get());
    else {
        // Whatever is neither WHERE nor HAVING is looked up in the ON chains, so a caller must
        // first have dealt with the clauses that have a column list of their own.
        for (auto* join : obtainItemSourceComponents<SQLJoinSourceNodeComponent>(statement.from.root.get()))
            heads.push_back(join->conditions.get());
    }
    std::vector<ColumnList*> lists;
    for (SQLAbstractConditionComponent* head : heads) {
        for (SQLAbstractConditionComponent* condition : conditionsOf(head)) {
            if (auto* compare = dynamic_cast<SQLCompareConditionComponent*>(condition)) {
                // A comparison may still lack an operand on either side.
                for (SQLConditionValueComponent* operand : {compare->left.get(), compare->right.get()}) {
                    if (operand)
                        lists.push_back(&operand->values);
                }
            } else if (auto* value = dynamic_cast<SQLConditionValueComponent*>(condition)) {
                lists.push_back(&value->values);
            }
        }
    }
    // The pointers lead into the statement itself, so a value replaced through them is replaced in
    // its condition.
    return lists;
}

} // namespace

NameReader::NameReader(SQLSelectStmtComponent& statement, const QBEngine& engine)
    : _statement(statement), _engine(engine)
{}

// Finds what a bare name calls at a place: an output column, a column of FROM, both in a way that
// is refused, or nothing known. At most one of `output`, `isColumn` and `isAmbiguous` is set in
// the result, and none of them if the name is unknown.
NameReader::Binding NameReader::bind(const std::string& name, Place place) const
{
    const DatabaseType type = _engine.databaseType();
    const NameBinding::Rule rule = NameBinding::ruleOf(type, place);
    std::vector<const SQLAbstractColumnComponent*> aliased;
    // Whether a select column without an alias also goes by the name. In `SELECT a AS x, x FROM
    // t`, the name `x` finds the alias of the first column and the plain field beside it; some
    // rules refuse that.
    bool isBesideField = false;
    for (const auto& column : _statement.select.columns) {
        const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column.get());
        if (!column->alias.empty() && namesSameColumn(type, column->alias, name))
            aliased.push_back(column.get());
        else if (column->alias.empty() && field && field->aggregate.empty() && !field->aliasColumn)
            isBesideField = isBesideField || (field->isWildcard ? starHasColumn(*field, name)
                                                                : namesSameColumn(type, field->name, name));
    }
    const bool isColumn = isKnownColumn(name);
    // Grouping is asked about only for a known column, since it can matter only where a column and
    // an alias compete for the name.
    if (aliased.empty() || !NameBinding::bindsToAlias(type, place, isColumn, isColumn && isGroupedColumn(name)))
        return {.isColumn = isColumn};
    if ((isBesideField && rule.refusesAliasBesideField) ||
        (aliased.size() > 1 && rule.twoAliases == NameBinding::TwoOutputs::Refused))
        return {.isAmbiguous = true};
    // Here several columns may still share the alias, and the rule of the database says whether
    // the first or the last one counts.
    return {.output = rule.twoAliases == NameBinding::TwoOutputs::Last ? aliased.back() : aliased.front()};
}

// False means that no item is known to have the column. An item whose fields have not arrived
// counts as lacking it, which is why `onlyItemThatMayHave` and `mayHaveAnyColumn` exist.
bool NameReader::isKnownColumn(const std::string& name) const
{
    return std::ranges::any_of(flattenSourceNodeTree(_statement.from.root.get()),
                               [&](const SQLAbstractSourceComponent* item) { return hasColumn(item, name); });
}

bool NameReader::hasColumn(const SQLAbstractSourceComponent* item, const std::string& name) const
{
    const auto same = [&](const std::string& other) { return namesSameColumn(_engine.databaseType(), name, other); };
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(item)) {
        const auto names = obtainKnownSubqueryFieldList(&_engine, subquery);
        return names && std::ranges::any_of(*names, same);
    }
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(item))
        return false;
    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(item, &_engine, true).candidate;
    return table && std::ranges::any_of(table->children, [&](const auto* field) { return same(field->name); });
}

SQLAbstractSourceComponent* NameReader::itemWithColumn(const std::string& name) const
{
    SQLAbstractSourceComponent* found = nullptr;
    for (SQLAbstractSourceComponent* item : flattenSourceNodeTree(_statement.from.root.get())) {
        if (hasColumn(item, name)) {
            // A column that two items have belongs to neither for certain, so the result is null,
            // as it is when no item has it.
            if (found)
                return nullptr;
            found = item;
        }
    }
    return found;
}

// Finds the owner by exclusion. With `t` known to lack `x` and the fields of `u` not there yet,
// `x` can only be of `u`. If `t` has `x`, or if both are unknown, the answer is null.
SQLAbstractSourceComponent* NameReader::onlyItemThatMayHave(const std::string& name) const
{
    SQLAbstractSourceComponent* unknown = nullptr;
    for (SQLAbstractSourceComponent* item : flattenSourceNodeTree(_statement.from.root.get())) {
        // Joins and brackets have no columns of their own; the items inside them come up in the
        // flattened tree themselves.
        if (dynamic_cast<const SQLJoinSourceNodeComponent*>(item) ||
            dynamic_cast<const SQLBracketedSourceNodeComponent*>(item))
            continue;
        bool isKnown = false;
        if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(item)) {
            isKnown = obtainKnownSubqueryFieldList(&_engine, subquery).has_value();
        } else if (dynamic_cast<const SQLIdentifierSourceComponent*>(item)) {
            const QBIdentifierCandidate* table =
                Identifier::findTargetIdentifierCandidate(item, &_engine, true).candidate;
            isKnown = table && !table->children.empty();
        }
        if (isKnown && hasColumn(item, name))
            return nullptr;
        // `exchange` stores this item and returns the one before, so the first unknown item passes
        // and the second ends the search.
        if (!isKnown && std::exchange(unknown, item))
            return nullptr;
    }
    return unknown;
}

bool NameReader::starHasColumn(const SQLFieldColumnComponent& star, const std::string& name) const
{
    if (const SQLAbstractSourceComponent* source = star.source)
        return hasColumn(source, name);
    // A star without an item but with a path names something that was not found, so it is not
    // taken to show the name. A plain star covers the whole FROM.
    return star.path.empty() && isKnownColumn(name);
}

bool NameReader::mayHaveAnyColumn(const SQLAbstractSourceComponent& item) const
{
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item))
        return !obtainKnownSubqueryFieldList(&_engine, subquery);
    if (const auto* text = dynamic_cast<const SQLAnyExpressionSourceComponent*>(&item))
        return !String::trimmed(text->expression).empty();
    const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(&item);
    // A table that has not been named yet brings no columns, whereas one that is named but not
    // found, or found without fields, might bring this one.
    if (!table || table->name.empty())
        return false;
    const QBIdentifierCandidate* candidate = Identifier::findTargetIdentifierCandidate(&item, &_engine, true).candidate;
    return !candidate || candidate->children.empty();
}

bool NameReader::isGroupedColumn(const std::string& name) const
{
    const DatabaseType type = _engine.databaseType();
    return std::ranges::any_of(_statement.groupBy.columns, [&](const auto& entry) {
        if (const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(entry.get()))
            return !field->aliasColumn && !field->isWildcard && namesSameColumn(type, field->name, name);
        if (const auto* text = dynamic_cast<const SQLAnyExpressionColumnComponent*>(entry.get())) {
            const std::vector<BareName> names = bareNamesOf(text->expression, type);
            // The text must be the name alone: grouping by `a + 1` does not group `a`.
            return names.size() == 1 && names[0].standsAlone && namesSameColumn(type, names[0].name, name);
        }
        return false;
    });
}

// Must run before the edit, as it records what the names mean now. The statement and the engine
// are held by reference and have to outlive the watch.
AliasWatch::AliasWatch(SQLSelectStmtComponent& statement, const QBEngine& engine)
    : _statement(statement), _engine(engine)
{
    const NameReader reader(statement, engine);
    const DatabaseType type = engine.databaseType();
    for (const KeptText& kept : keptTextsOf(statement)) {
        if (!isWatched(kept.element) && kept.element != TopLevelQueryComponentElementSelect)
            continue;
        // The bare names in the text of a FROM item name tables, not the columns of the other items.
        if (dynamic_cast<const SQLAnyExpressionSourceComponent*>(kept.owner))
            continue;
        const std::vector<BareName> names = bareNamesOf(*kept.text, type);
        // A name is remembered by its place among the bare names of its text, not by its offset,
        // so that `finish` still finds it if the text around it has shifted.
        for (std::size_t ordinal = 0; ordinal < names.size(); ++ordinal) {
            const BareName& bare = names[ordinal];
            if (auto before = note(reader, bare.name, placeOf(kept.element, bare.standsAlone)))
                _texts.push_back({const_cast<AbstractQueryComponent*>(kept.owner), kept.text, kept.element, ordinal,
                                  names.size(), bare.name, std::move(*before)});
        }
    }
    for (const ClauseField& entry : fieldsOfStatement(statement)) {
        SQLFieldColumnComponent& field = *entry.field;
        const bool isEntry = entry.element == TopLevelQueryComponentElementGroupBy ||
                             entry.element == TopLevelQueryComponentElementOrderBy;
        // An entry bound to an output column goes by that column's present alias; its own `name`
        // is not looked at.
        const std::string name = isEntry && field.aliasColumn ? field.aliasColumn->alias : field.name;
        if ((isEntry && field.aliasColumn) || isBareField(field)) {
            if (auto before = note(reader, name, placeOf(entry.element, true)))
                _fields.push_back({&field, entry.element, name, std::move(*before)});
        }
    }
    // Which items the edit brings, and which output columns, matters only to the names noted.
    if (_texts.empty() && _fields.empty())
        return;
    for (const auto& column : statement.select.columns)
        _columnsBefore.push_back(column->instanceId());
    // Sorted because `expectOtherTable`, `typedAnewFor` and `mayTakeAnyName` search these lists by
    // bisection.
    std::ranges::sort(_columnsBefore);
    for (const SQLAbstractSourceComponent* item : flattenSourceNodeTree(statement.from.root.get()))
        _itemsBefore.push_back(item->instanceId());
    std::ranges::sort(_itemsBefore);
}

// For an item that keeps its id but comes to stand for another table. With its id forgotten,
// `mayTakeAnyName` treats it as newly arrived. An id that is not in the list changes nothing.
void AliasWatch::expectOtherTable(const SQLAbstractSourceComponent& item)
{
    const auto [first, last] = std::ranges::equal_range(_itemsBefore, item.instanceId());
    _itemsBefore.erase(first, last);
}

// Lets `isNamed` accept the new alias for a name recorded under the old one. One rename is held; a
// second call replaces the first.
void AliasWatch::expectRename(std::string from, std::string to)
{
    _renamedFrom = std::move(from);
    _renamedTo = std::move(to);
}

// Records what a name calls before the edit. The result is empty if that cannot be pinned down, as
// with an ambiguous name or a column that two items have, and `finish` then leaves the name alone.
std::optional<AliasWatch::Before> AliasWatch::note(const NameReader& reader, const std::string& name,
                                                   std::optional<Place> place) const
{
    const NameReader::Binding binding =
        place ? reader.bind(name, *place) : NameReader::Binding{.isColumn = reader.isKnownColumn(name)};
    if (binding.output) {
        const auto& columns = _statement.select.columns;
        const auto at = std::ranges::find(columns, binding.output, [](const auto& column) { return column.get(); });
        SQLAbstractColumnComponent& column = **at;
        // The generator writes the column as it stands in the select list, without its alias.
        const std::string alias = std::exchange(column.alias, {});
        const auto* main = dynamic_cast<const SQLSelectStmtComponent*>(_engine.topLevelQueryComponent(0));
        std::string expression = stringifyComponent(&column, _engine.databaseInfo(), _engine.currentSchema(), main);
        // The alias has to be back before the next name is noted, because the reader binds by it.
        column.alias = alias;
        // The expression is kept as text because the edit may remove the column, and the index so
        // that a column typed in its place can be recognized.
        return Before{.output = column.instanceId(),
                      .outputIndex = static_cast<int>(at - columns.begin()),
                      .expression = std::move(expression)};
    }
    if (binding.isColumn) {
        if (SQLAbstractSourceComponent* item = reader.itemWithColumn(name))
            return Before{.item = item, .qualifiers = qualifiersOf(*item)};
    } else if (!binding.isAmbiguous) {
        if (SQLAbstractSourceComponent* item = reader.onlyItemThatMayHave(name))
            return Before{.item = item, .qualifiers = qualifiersOf(*item), .mayBeOfItem = true};
    }
    return std::nullopt;
}

// Tells whether a name still calls what it called before. If `u`, which also has `id`, joins `t`
// in FROM, `itemWithColumn` finds two owners of `id` and returns null, so the name is not kept and
// becomes `t.id`.
bool AliasWatch::keeps(const NameReader& reader, const std::string& name, const std::string& recorded,
                       std::optional<Place> place, const Before& before) const
{
    const NameReader::Binding binding = place ? reader.bind(name, *place) : NameReader::Binding{.isColumn = true};
    const DatabaseType type = _engine.databaseType();
    // Nothing tells what else the name may have come to mean while its item is there, unless an item came that has it
    // or may have it.
    if (before.mayBeOfItem && isInFrom(before.item.get()))
        return !_takesAnyName && !reader.isKnownColumn(name);
    if (before.output == QBInstanceIdPool::NoId)
        return !_takesAnyName && !binding.output && !binding.isAmbiguous && namesSameColumn(type, name, recorded) &&
               isInFrom(before.item.get()) && reader.itemWithColumn(name) == before.item.get();
    if (!binding.output)
        return false;
    // An item whose fields are unknown might have a column of this name. The alias therefore
    // counts as kept only if it would win against such a column too.
    if (_takesAnyName && place && !NameBinding::bindsToAlias(type, *place, true, reader.isGroupedColumn(name)))
        return false;
    // A column typed anew in the place of the one that was there is the same output column.
    return binding.output->instanceId() == before.output || binding.output == typedAnewFor(before);
}

const SQLAbstractColumnComponent* AliasWatch::typedAnewFor(const Before& before) const
{
    const auto& columns = _statement.select.columns;
    if (before.outputIndex < 0 || before.outputIndex >= static_cast<int>(columns.size()) ||
        std::ranges::any_of(columns, [&](const auto& column) { return column->instanceId() == before.output; }))
        return nullptr;
    const SQLAbstractColumnComponent* there = columns[before.outputIndex].get();
    // With `a AS x, b`, removing the first column moves `b` to index 0, but its id was there
    // before, so it is no replacement. A column newly typed at index 0 has an id that was not.
    return std::ranges::binary_search(_columnsBefore, there->instanceId()) ? nullptr : there;
}

bool AliasWatch::mayTakeAnyName() const
{
    const NameReader reader(_statement, _engine);
    return std::ranges::any_of(flattenSourceNodeTree(_statement.from.root.get()), [&](const auto* item) {
        return !std::ranges::binary_search(_itemsBefore, item->instanceId()) && reader.mayHaveAnyColumn(*item);
    });
}

bool AliasWatch::isInFrom(const SQLAbstractSourceComponent* item) const
{
    const auto items = flattenSourceNodeTree(_statement.from.root.get());
    // Being alive is not enough: an item can outlast its place in the FROM tree.
    return item && std::ranges::find(items, item) != items.end();
}

bool AliasWatch::isNamed(const std::string& name, const std::string& recorded) const
{
    const DatabaseType type = _engine.databaseType();
    return namesSameColumn(type, name, recorded) ||
           (!_renamedTo.empty() && namesSameColumn(type, recorded, _renamedFrom) &&
            namesSameColumn(type, name, _renamedTo));
}

// For an output column this is the whole expression, for an item just the prefix, such as `t.`, to
// which the caller adds the name. It is empty if the item has no qualifier, and then the text
// stays as it is.
std::string AliasWatch::replacement(const Before& before) const
{
    const DatabaseType type = _engine.databaseType();
    if (before.output != QBInstanceIdPool::NoId)
        return standsByItself(before.expression, type) ? before.expression : "(" + before.expression + ")";
    const NamePath qualifiers = qualifiersNow(before);
    return qualifiers.empty() ? std::string()
                              : Callback::formatIdentifier(qualifiers.back(), type, _engine.databaseVersion()) + ".";
}

NamePath AliasWatch::qualifiersNow(const Before& before) const
{
    // An item still in FROM may have got another alias through the edit, so its present qualifiers
    // count; the recorded ones serve for an item that has left.
    return isInFrom(before.item.get()) ? qualifiersOf(*before.item) : before.qualifiers;
}

std::unique_ptr<SQLAbstractColumnComponent> AliasWatch::writtenAsOutput(const Before& before) const
{
    // A field stays a field, so that the row shows what the text reads back as.
    const auto& columns = _statement.select.columns;
    const auto output =
        std::ranges::find(columns, before.output, [](const auto& column) { return column->instanceId(); });
    const auto* field = output == columns.end() ? nullptr : exactCast<SQLFieldColumnComponent>(output->get());
    // A column that is gone, is no plain field or itself calls an output column cannot be copied
    // as a field, so the expression recorded before the edit is used.
    if (!field || field->aliasColumn.id() != QBInstanceIdPool::NoId)
        return std::make_unique<SQLAnyExpressionColumnComponent>(replacement(before));
    auto copy = std::make_unique<SQLFieldColumnComponent>();
    copy->source = field->source.get();
    copy->path = field->path;
    copy->isWildcard = field->isWildcard;
    copy->name = field->name;
    copy->aggregate = field->aggregate;
    return copy;
}

// Returns whether the field was rewritten. If it called an output column, the component is
// replaced and destroyed, so `field` must not be used after a true result.
bool AliasWatch::replaceField(SQLFieldColumnComponent& field, const FieldUse& use)
{
    const Before& before = use.before;
    const TopLevelQueryComponentElementEnum element = use.element;
    if (before.output == QBInstanceIdPool::NoId) {
        // A removed item leaves the field calling it by its name, unbound, which marks it.
        if (SQLAbstractSourceComponent* item = isInFrom(before.item.get()) ? before.item.get() : nullptr)
            field.source = item;
        field.aliasColumn.reset();
        field.name = use.name;
        field.path = qualifiersNow(before);
        return true;
    }
    std::unique_ptr<SQLAbstractColumnComponent> text = writtenAsOutput(before);
    std::vector<ColumnList*> lists;
    if (ColumnList* entries = columnsOf(_statement, element))
        lists.push_back(entries);
    else
        lists = valueListsOf(_statement, element);
    for (ColumnList* list : lists) {
        const auto at = std::ranges::find(*list, &field, [](const auto& value) { return value.get(); });
        if (at == list->end())
            continue;
        // Must come before the assignment, which destroys the old value together with its extra
        // data.
        text->extraData = std::move((*at)->extraData);
        *at = std::move(text);
        return true;
    }
    return false;
}

// Call it after the edit, with the expectations already given. Returns the clauses that were
// changed.
Elements AliasWatch::finish()
{
    Elements changed;
    if (_texts.empty() && _fields.empty())
        return changed;
    const NameReader reader(_statement, _engine);
    const DatabaseType type = _engine.databaseType();
    // Needed before the first call of `keeps`, which reads it.
    _takesAnyName = mayTakeAnyName();

    // Replacements are collected first and applied afterwards, because the offsets of all names in
    // a text refer to its unchanged form.
    std::map<std::string*, std::vector<std::pair<BareName, std::string>>> edits;
    std::map<std::string*, TopLevelQueryComponentElementEnum> elements;
    const std::vector<KeptText> kept = keptTextsOf(_statement);
    for (const TextUse& use : _texts) {
        // The recorded text pointer may be stale, so it is compared with the texts there now and
        // not followed. The owner must match too, in case another text has come to lie at the same
        // address.
        const auto now = std::ranges::find_if(
            kept, [&](const KeptText& text) { return text.text == use.text && use.owner.get() == text.owner; });
        if (now == kept.end())
            continue;
        const std::vector<BareName> names = bareNamesOf(*now->text, type);
        // Another number of names, or another name at this position, means that the text itself
        // was rewritten, and the record no longer applies.
        if (names.size() != use.count || !isNamed(names[use.ordinal].name, use.name))
            continue;
        const BareName& bare = names[use.ordinal];
        if (keeps(reader, bare.name, use.name, placeOf(use.element, bare.standsAlone), use.before))
            continue;
        std::string written = replacement(use.before);
        if (written.empty())
            continue;
        // The name is taken over as the text spells it, so that its quoting and letter case stay.
        if (use.before.output == QBInstanceIdPool::NoId)
            written += std::string_view(*now->text).substr(bare.offset, bare.length);
        edits[now->text].emplace_back(bare, std::move(written));
        elements[now->text] = use.element;
    }
    for (auto& [text, spans] : edits) {
        // Working from the back keeps the earlier offsets valid: in `a + b`, writing `t.b` at
        // offset 4 leaves `a` at 0.
        std::ranges::sort(spans, std::greater(), [](const auto& span) { return span.first.offset; });
        for (const auto& [bare, written] : spans)
            text->replace(bare.offset, bare.length, written);
        changed.insert(elements[text]);
    }

    for (const FieldUse& use : _fields) {
        SQLFieldColumnComponent* field = use.field.get();
        if (!field)
            continue;
        const bool isEntry =
            use.element == TopLevelQueryComponentElementGroupBy || use.element == TopLevelQueryComponentElementOrderBy;
        // An entry whose output column was removed is marked by validation, as the panel shows it, unless another
        // column of the select list that has its alias would take its place: then it is written as the removed
        // column's expression, which the server sorts or groups by as before.
        if (isEntry && field->aliasColumn.expired()) {
            // The id outlives the removed column, which tells whether the entry still refers to
            // the recorded one. A column typed anew in its place counts as the same column, so
            // nothing has been taken over.
            const bool isTaken = field->aliasColumn.id() == use.before.output &&
                                 reader.bind(use.name, placeOf(use.element, true).value()).output &&
                                 !typedAnewFor(use.before);
            if (isTaken && replaceField(*field, use))
                changed.insert(use.element);
            continue;
        }
        const std::string name = isEntry && field->aliasColumn ? field->aliasColumn->alias : field->name;
        // An entry whose output column has lost its alias could call it by no name, so it is written as the column's
        // expression, which means the same.
        const bool hasLostName =
            isEntry && name.empty() && field->aliasColumn && field->aliasColumn->instanceId() == use.before.output;
        // The lost alias is tested first, because an empty name would fail `isNamed` and the entry
        // would be skipped.
        if (!hasLostName &&
            (!isNamed(name, use.name) || keeps(reader, name, use.name, placeOf(use.element, true), use.before)))
            continue;
        if (replaceField(*field, use))
            changed.insert(use.element);
    }
    return changed;
}

} // namespace QB::Tools::Detail
