/*
 * Checks the names that a clause or a join of a SELECT uses against the items of its FROM, and
 * answers a `Fault` that is empty when nothing is wrong. Fields are checked for what they refer to
 * and then for whether that can be seen from where they stand; typed texts are split into runs of
 * names that are judged one by one. All checks share one `StatementReading` and its scopes, in
 * which items have positions and a join covers a range of them. Checking a field may also bind it
 * to a successor of the item or column it lost, which sets `_changed`.
 */
#include "core/tools/detail/FieldCheck.h"

#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/NameBinding.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/TypedTexts.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/KeptTexts.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace QB::Tools::Detail {

namespace {

/// Whether the text holds Oracle's (+), outside its string literals and quoted names.
bool holdsOuterJoinMark(std::string_view text)
{
    // Holds the quote character that is open, or 0 outside quotes. A doubled quote, as in
    // `'it''s'`, closes and opens again at once, so it needs no case of its own.
    char quote = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char next = text[at];
        if (quote) {
            quote = next == quote ? 0 : quote;
            continue;
        }
        if (next == '\'' || next == '"') {
            quote = next;
            continue;
        }
        if (next != '(')
            continue;
        // Blanks inside the mark are allowed, so `( + )` counts as well as `(+)`.
        const std::string_view rest = String::trimmed(text.substr(at + 1));
        if (rest.starts_with('+') && String::trimmed(rest.substr(1)).starts_with(')'))
            return true;
    }
    return false;
}

} // namespace

// The other members are read through `_reading`, not through the parameter, which has been moved
// from by then. Members are initialized in the order of their declaration, so `_reading` has to be
// declared ahead of them.
FieldCheck::FieldCheck(std::shared_ptr<const StatementReading> reading, TopLevelQueryComponentElementEnum element)
    : _reading(std::move(reading)), _engine(&_reading->engine()), _element(element),
      _selectList(_reading->statement().select.columns), _aliasedColumns(_reading->aliasedColumns()),
      _scopes(_reading->scopes())
{}

// Makes a reading for this check alone. `engine` is dereferenced at once and must not be null.
FieldCheck::FieldCheck(const SQLSelectStmtComponent& statement, const QBEngine* engine,
                       const SQLSelectStmtComponent* around, TopLevelQueryComponentElementEnum element)
    : FieldCheck(std::make_shared<const StatementReading>(statement, *engine, around), element)
{}

// The reference comes first because it may bind the field to another item, and the place is then
// judged for that item. Without a join, only hiding by a bracket is left to judge.
Fault FieldCheck::checkField(SQLFieldColumnComponent& field)
{
    const Fault fault = checkReference(field);
    return fault ? fault : checkPlace(field, nullptr);
}

Fault FieldCheck::checkReference(SQLFieldColumnComponent& field)
{
    // The id is asked rather than the pointer, as it outlives the column: a field whose output
    // column is gone must still be treated as a use of an alias, not as a bare column name.
    if (field.aliasColumn.id() != QBInstanceIdPool::NoId)
        return checkAliasReference(field);
    if (namesTwoItems(field.path, field.isWildcard ? std::string() : field.name))
        return InvalidReasonSourceNameTaken;
    if (field.source.id() == QBInstanceIdPool::NoId && field.path.empty() && !field.isWildcard &&
        isAmbiguous(field.name, true))
        return InvalidReasonFieldNameAmbiguous;
    if (field.source.id() == QBInstanceIdPool::NoId) {
        // An item that has come to bear the qualifiers' name must have the field, as it must for a new reading.
        // The server finds a bare name among the columns of every item, as it does in a text.
        if (field.path.empty() && !field.isWildcard)
            return checkBareName(field.name, NameBinding::placeOf(_element, true));
        // A star without qualifiers has no item to look up and passes `checkQualifiers` as well.
        const SQLAbstractSourceComponent* item = field.path.empty() ? nullptr : _scopes.itemCalled(field.path);
        return item ? checkBound(field, *item) : checkQualifiers(field);
    }
    // A source that is set but no longer in reach is not simply a fault: another item may have
    // taken its name, which `checkLostSource` looks for.
    const SQLAbstractSourceComponent* source = field.source;
    return _reading->isInReach(source) ? checkBound(field, *source) : checkLostSource(field);
}

Fault FieldCheck::checkOperandField(SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join)
{
    const auto* table = exactCast<SQLIdentifierSourceComponent>(field.source.get());
    const auto names = [&](const std::string& name) {
        return namesSameSource(_engine->databaseType(), field.path.back(), name);
    };
    // The table is still there, but the field's last qualifier is neither its name nor its alias.
    // What is written then counts for more than the bound source: a field written `x.id` and bound
    // to `orders` with alias `o` needs an item called `x`. The test for an empty path must stay
    // ahead of `names`, which reads the last part of the path.
    const bool namesAnother =
        table && _scopes.contains(table) && !field.path.empty() && !names(table->name) && !names(table->alias);
    if (const Fault fault = namesAnother ? checkQualifiers(field) : checkReference(field))
        return fault;
    return checkPlace(field, join);
}

Fault FieldCheck::checkPlace(const SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join) const
{
    // Two different faults: an item that the join's condition cannot see at all counts as missing,
    // while one that a bracket conceals is reported as hidden.
    if (const SQLAbstractSourceComponent* item = _scopes.itemOf(field); join && item && !_scopes.sees(join, item))
        return InvalidReasonParentNotExist;
    return _scopes.hidesItemOf(field, join) ? Fault(InvalidReasonHiddenInBracket) : Fault();
}

Fault FieldCheck::checkText(const std::string& text, const SQLJoinSourceNodeComponent* join) const
{
    if (_engine->databaseType() == DatabaseTypeOracle && holdsOuterJoinMark(text) &&
        std::ranges::any_of(_scopes.joins(), [](const auto* other) { return isWrittenAsJoin(*other); }))
        return InvalidReasonOuterJoinMarkBesideJoin;
    if (_reading->goneNames().areNamedIn(text))
        return InvalidReasonTextNamesGone;
    // Splitting the text into names is worth it only when one of the three tests below can fail. A
    // new test that needs the names has to be added to this condition too, or it would be skipped
    // for most statements.
    if (_reading->ambiguousNames().empty() && !_scopes.mayHideNames() && !_reading->hasItemsOfOneName())
        return {};
    const TextNames::TextReading reading = TextNames::readNames(text, _engine->databaseType());
    // Only a single qualifier can mean two items here. A longer one, such as `s.t.id`, also says
    // which schema is meant.
    const bool namesTwo =
        _reading->hasItemsOfOneName() && std::ranges::any_of(reading.runs, [&](const TextNames::NameRun& run) {
            return run.qualifierCount() == 1 && !run.inSubquery && !run.afterDot &&
                   namesTwoItems({run.parts[0].name}, run.endsInStar ? std::string() : run.parts.back().name);
        });
    if (namesTwo)
        return InvalidReasonSourceNameTaken;
    const bool isAmbiguousRun = std::ranges::any_of(reading.runs, [&](const TextNames::NameRun& run) {
        return run.qualifierCount() == 0 && !run.isCall && !run.afterDot && !run.inSubquery && !run.endsInStar &&
               !run.parts.empty() && isAmbiguous(run.parts.back().name, run.standsAlone);
    });
    if (isAmbiguousRun)
        return InvalidReasonFieldNameAmbiguous;
    const bool namesHiddenItem = std::ranges::any_of(reading.runs, [&](const TextNames::NameRun& run) {
        NamePath qualifiers;
        for (std::size_t part = 0; part < run.qualifierCount(); ++part)
            qualifiers.push_back(run.parts[part].name);
        return _scopes.mayHideNames() && !run.inSubquery && _scopes.hidesName(_scopes.itemCalled(qualifiers), join);
    });
    return namesHiddenItem ? Fault(InvalidReasonHiddenInBracket) : Fault();
}

namespace {

/// Whether a bare word of the text is no name of a column: a type after AS, `::` or COLLATE, the type of a literal
/// before its string, a unit after one, or, in SQLite, a truth value or a double-quoted string.
bool isNoColumn(const std::string& text, const TextNames::NameRun::Part& part, DatabaseType type)
{
    const std::string_view before = String::trimmed(std::string_view(text).substr(0, part.offset));
    const std::string_view after = String::trimmed(std::string_view(text).substr(part.offset + part.length));
    // Cuts out the word right before the name: for INTEGER in `CAST(a AS INTEGER)` the text before
    // it is trimmed to `CAST(a AS`, and what follows its last blank is `AS`.
    const std::size_t wordStart = before.find_last_of(" \t\r\n(,");
    const std::string_view previous = before.substr(wordStart == before.npos ? 0 : wordStart + 1);
    if (before.ends_with("::") || before.ends_with('\'') || String::equalsIgnoringCase(previous, "AS") ||
        String::equalsIgnoringCase(previous, "COLLATE") || after.starts_with('\''))
        return true;
    // SQLite reads a double-quoted word that matches no column as a string, so its absence from
    // the items proves nothing.
    const bool isSQLite = type == DatabaseTypeSQLite;
    return isSQLite && (text[part.offset] == '"' || String::equalsIgnoringCase(part.name, "TRUE") ||
                        String::equalsIgnoringCase(part.name, "FALSE"));
}

/// Words that some server reads as a value of its own where a name may stand, such as the time or the user.
bool isBuiltInValue(const std::string& name)
{
    // Compared without regard to case and on every server alike. A missing word here makes
    // `checkBareName` report a valid value as an unknown column.
    static constexpr std::array Words{"LOCALTIME",     "LOCALTIMESTAMP", "UTC_DATE",       "UTC_TIME",
                                      "UTC_TIMESTAMP", "CURRENT_ROLE",   "CURRENT_SCHEMA", "CURRENT_CATALOG",
                                      "SESSION_USER",  "SYSTEM_USER",    "USER",           "SYSDATE",
                                      "SYSTIMESTAMP",  "ROWNUM",         "LEVEL",          "UID"};
    return std::ranges::any_of(Words, [&](const char* word) { return String::equalsIgnoringCase(name, word); });
}

} // namespace

// Without a `place`, bare names are left alone and only qualified ones are checked. The loop runs
// to the end of the text, and a later fault replaces an earlier one.
Fault FieldCheck::checkTextNames(const std::string& text, std::optional<NameBinding::Place> place) const
{
    const DatabaseType type = _engine->databaseType();
    Fault fault;
    const auto names = TypedTexts::namesIn(text, type);
    for (const TextNames::NameRun& run : names->runs) {
        // Names in a subquery belong to its own FROM first, and a call names a function, so
        // neither can be judged by the items here.
        if (run.inSubquery || run.afterDot || run.isCall || run.parts.empty())
            continue;
        const std::size_t qualifierCount = run.qualifierCount();
        if (qualifierCount == 0) {
            // A keyword may be one of a construct where a name could stand too, so it is never taken as unknown.
            const bool isChecked = place && !run.endsInStar && !run.isKeyword && !isNoColumn(text, run.parts[0], type);
            const Fault nameFault =
                isChecked ? checkBareName(run.parts[0].name, NameBinding::placeInText(*place, run.standsAlone))
                          : Fault();
            if (nameFault)
                fault = nameFault;
            continue;
        }
        NamePath qualifiers;
        for (std::size_t part = 0; part < qualifierCount; ++part)
            qualifiers.push_back(run.parts[part].name);
        if (namesTwoItems(qualifiers, run.endsInStar ? std::string() : run.parts.back().name)) {
            fault = InvalidReasonSourceNameTaken;
            continue;
        }
        const SQLAbstractSourceComponent* item = _scopes.itemCalled(qualifiers);
        // A second try with the name as it is written out, which may match where the alias as
        // typed does not. It is made for a single qualifier only, since an alias has no schema
        // before it.
        if (!item && qualifiers.size() == 1)
            item = itemWrittenAs(qualifiers.back());
        if (!item) {
            if (!_reading->callsAppliedItem(qualifiers))
                fault = InvalidReasonParentNotExist;
            continue;
        }
        // An item whose columns are unknown is taken to have the name, so the user is not told of
        // a missing column on a guess.
        if (!run.endsInStar && !givesField(*item, run.parts.back().name).value_or(true))
            fault = InvalidReasonColumnNotExist;
    }
    return fault;
}

const SQLAbstractSourceComponent* FieldCheck::itemWrittenAs(const std::string& name) const
{
    // A text reads its names as the server folds them, while an alias typed in the window is kept as typed and
    // written without quotes where the host's quoting leaves it so.
    const DatabaseType type = _engine->databaseType();
    const int version = _engine->databaseInfo().dbVersion;
    const auto found = std::ranges::find_if(_scopes.items(), [&](const SQLAbstractSourceComponent* item) {
        const std::string called = calledName(*item);
        return !called.empty() && namesSameSource(type, writtenName(called, type, version), name);
    });
    return found == _scopes.items().end() ? nullptr : *found;
}

Fault FieldCheck::checkBareName(const std::string& name, NameBinding::Place place) const
{
    // Right of an APPLY the name may be a field of an item outside.
    if (_reading->isApplied() || isBuiltInValue(name))
        return {};
    const DatabaseType type = _engine->databaseType();
    const auto isAlias = [&](const SQLAbstractColumnComponent* column) {
        return namesSameColumn(type, column->alias, name);
    };
    // An output alias is enough where the place can see aliases at all; whether it wins over a
    // column of that name does not matter for the name's existence.
    if (NameBinding::ruleOf(type, place).seesAliases && std::ranges::any_of(_aliasedColumns, isAlias))
        return {};
    // Asks all items of the FROM together. With no items `lackField` answers false, so nothing is
    // reported.
    return lackField(0, static_cast<int>(_scopes.items().size()), name) ? Fault(InvalidReasonColumnNotExist) : Fault();
}

// `standsAlone` tells whether the name is a whole entry rather than part of an expression, which
// can decide whether an alias is taken.
bool FieldCheck::isAmbiguous(const std::string& name, bool standsAlone) const
{
    const DatabaseType type = _engine->databaseType();
    const auto same = [&](const std::string& other) { return namesSameColumn(type, other, name); };
    if (std::ranges::none_of(_reading->ambiguousNames(), same))
        return false;
    // Where an alias of the name wins over the columns, the server asks no more of them. The select list sees none.
    if (_element == TopLevelQueryComponentElementSelect ||
        !NameBinding::bindsToAlias(type, NameBinding::placeOf(_element, standsAlone), true))
        return true;
    // The alias rule helps only if such an alias exists: with `id` in two tables, ORDER BY `id`
    // stays ambiguous until an output column is called `id`.
    return std::ranges::none_of(_aliasedColumns,
                                [&](const SQLAbstractColumnComponent* column) { return same(column->alias); });
}

// Three answers: true, false, or none when the columns are not known. The callers here turn none
// into true, so that only a proven absence becomes a fault.
std::optional<bool> FieldCheck::givesField(const SQLAbstractSourceComponent& item, const std::string& name) const
{
    const auto same = [&](const std::string& field) { return namesSameColumn(_engine->databaseType(), field, name); };
    // A subquery may have a column whose name only the server knows, and still be known to give no such name.
    if (const auto* subquery = exactCast<SQLSubquerySourceComponent>(&item))
        return givesName(_engine, subquery, same);
    if (const StatementReading::Fields& fields = _reading->knownFieldsOf(item))
        return std::ranges::any_of(*fields, same);
    return std::nullopt;
}

Fault FieldCheck::checkUsingList(const SQLJoinSourceNodeComponent& join) const
{
    const SourceScopes::Reach* reach = _scopes.reachOf(&join);
    if (!reach)
        return {};
    for (const TextNames::NameRun& run : TextNames::readNames(join.usingList(), _engine->databaseType()).runs) {
        if (run.parts.empty() || run.qualifierCount() > 0 || run.isCall)
            continue;
        const std::string& name = run.parts.back().name;
        // The left side of the join spans the positions from `begin` up to `split`, the right side
        // those from `split` up to `end`. USING needs the name on both, so a lack on either one is
        // a fault.
        if (lackField(reach->begin, reach->split, name) || lackField(reach->split, reach->end, name))
            return InvalidReasonColumnNotExist;
        if (matchesAmbiguously(*reach, name, true))
            return InvalidReasonFieldNameAmbiguous;
    }
    return {};
}

bool FieldCheck::matchesAmbiguously(const SourceScopes::Reach& reach, const std::string& name, bool isListed) const
{
    // SQLite takes the first of them.
    if (_engine->databaseType() == DatabaseTypeSQLite)
        return false;
    const int left = itemsGivingField(reach.begin, reach.split, name);
    const int right = itemsGivingField(reach.split, reach.end, name);
    // With `id` in two items on the left, a NATURAL join is ambiguous only if the right side has
    // `id` too, as it would not match it otherwise. In a USING list the name is matched in any
    // case, so two on one side are enough.
    return (left > 1 && (isListed || right > 0)) || (right > 1 && (isListed || left > 0));
}

Fault FieldCheck::checkCommaBefore(const SQLJoinSourceNodeComponent& join) const
{
    const SourceScopes::Reach* reach = _scopes.reachOf(&join);
    if (_engine->databaseType() != DatabaseTypeSQLite || !reach || !dependsOnWholeLeftSide(join))
        return {};
    // In `a, b LEFT JOIN c` the items have positions 0, 1 and 2. If the level begins at 0 and the
    // join's reach at 1, then `a` stands before the comma, and SQLite counts it to the left side
    // of the join as well.
    const int levelBegin = _scopes.levelBeginOf(&join);
    if (levelBegin >= reach->begin)
        return {};
    // An outer join keeps the rows of one side apart from those before the comma. A join by names takes the first
    // item on its left that has the name, which may stand before the comma.
    std::vector<std::string> names;
    if (join.isUsingMode()) {
        for (const TextNames::NameRun& run : TextNames::readNames(join.usingList(), _engine->databaseType()).runs) {
            if (!run.parts.empty() && run.qualifierCount() == 0 && !run.isCall)
                names.push_back(run.parts.back().name);
        }
    } else if (join.isNatural()) {
        // NATURAL lists no names, so those of the right side are taken. If one item there has
        // unknown columns, a match with an earlier item cannot be ruled out.
        for (int position = reach->split; position < reach->end; ++position) {
            const StatementReading::Fields& fields = _reading->knownFieldsOf(*_scopes.items().at(position));
            if (!fields)
                return InvalidReasonCommaBindsJoin;
            names.insert(names.end(), fields->begin(), fields->end());
        }
    } else {
        return InvalidReasonCommaBindsJoin;
    }
    // An earlier item with unknown columns counts as having the name, so here doubt leads to a
    // fault.
    const bool takesEarlierItem =
        std::ranges::any_of(names, [&](const std::string& name) { return !lackField(levelBegin, reach->begin, name); });
    return takesEarlierItem ? Fault(InvalidReasonCommaBindsJoin) : Fault();
}

Fault FieldCheck::checkNaturalJoin(const SQLJoinSourceNodeComponent& join) const
{
    const SourceScopes::Reach* reach = _scopes.reachOf(&join);
    if (!reach)
        return {};
    // Looks for subqueries on one side and compares their changed names with the items of the
    // other. It is run both ways, as an edited subquery may stand on either side.
    const auto changesSide = [&](int begin, int end, int otherBegin, int otherEnd) {
        for (int position = begin; position < end; ++position) {
            const auto* subquery = exactCast<SQLSubquerySourceComponent>(_scopes.items().at(position));
            if (subquery && mayMatchChangedName(*subquery, otherBegin, otherEnd))
                return true;
        }
        return false;
    };
    const bool changed = changesSide(reach->begin, reach->split, reach->split, reach->end) ||
                         changesSide(reach->split, reach->end, reach->begin, reach->split);
    if (changed)
        return InvalidReasonNaturalMatchChanged;
    // Items with unknown columns add no names here, so an ambiguity is reported only for names
    // that are known.
    for (int position = reach->begin; position < reach->end; ++position) {
        for (const std::string& name :
             _reading->knownFieldsOf(*_scopes.items().at(position)).value_or(std::vector<std::string>())) {
            if (matchesAmbiguously(*reach, name, false))
                return InvalidReasonFieldNameAmbiguous;
        }
    }
    return {};
}

// A NATURAL join matches whatever names both sides share, so editing a subquery's columns can
// change the join without a word of it changing. False when the subquery has no names noted from
// before the edits.
bool FieldCheck::mayMatchChangedName(const SQLSubquerySourceComponent& subquery, int begin, int end) const
{
    if (!subquery.statement || !subquery.namesBeforeEdits)
        return false;
    // A column is called by its own name, whatever qualifies it; the order of the columns matches nothing.
    const auto namesOf = [](std::vector<std::string> written) {
        for (std::string& name : written)
            name = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
        // The comparison below needs both lists in the same sorted order.
        std::ranges::sort(written);
        return written;
    };
    const std::vector<std::string> before = namesOf(*subquery.namesBeforeEdits);
    const std::vector<std::string> now = namesOf(writtenColumnNames(*subquery.statement));
    std::vector<std::string> changed;
    // Keeps names that were added or dropped: `id, name` before and `id, city` now give `city` and
    // `name`. Repeats count, so a second `id` is a change as well.
    std::ranges::set_symmetric_difference(before, now, std::back_inserter(changed));
    const DatabaseType type = _engine->databaseType();
    return std::ranges::any_of(changed, [&](const std::string& name) {
        // What a star stands for is not known from its text, so a star added or dropped may match
        // anything.
        if (name == "*")
            return true;
        for (int position = begin; position < end; ++position) {
            const StatementReading::Fields& fields = _reading->knownFieldsOf(*_scopes.items().at(position));
            const bool isBracket = exactCast<SQLBracketedSourceNodeComponent>(_scopes.items().at(position));
            // Unknown columns count as a match, since the join may then have changed.
            if (!isBracket && (!fields || std::ranges::any_of(*fields, [&](const std::string& field) {
                    return namesSameColumn(type, field, name);
                })))
                return true;
        }
        return false;
    });
}

// Counts only items known to give the field; unknown ones add nothing, so the count can be too low
// but leads to no ambiguity on a guess.
int FieldCheck::itemsGivingField(int begin, int end, const std::string& name) const
{
    const DatabaseType type = _engine->databaseType();
    const auto same = [&](const std::string& field) { return namesSameColumn(type, field, name); };
    int giving = 0;
    for (int position = begin; position < end; ++position) {
        const StatementReading::Fields& fields = _reading->knownFieldsOf(*_scopes.items().at(position));
        giving += fields && std::ranges::any_of(*fields, same) ? 1 : 0;
    }
    // A join by names inside makes one field of those that it matches.
    const bool mayMerge = std::ranges::any_of(_scopes.joins(), [&](const SQLJoinSourceNodeComponent* join) {
        const SourceScopes::Reach* reach = _scopes.reachOf(join);
        return matchesByName(*join) && reach->begin >= begin && reach->end <= end;
    });
    // In `a NATURAL JOIN b` with `id` on both sides the count is 2, but an outer join sees one
    // merged `id`. The cap applies to any name once such a join lies wholly within the range.
    return mayMerge ? std::min(giving, 1) : giving;
}

// True only when every item in the range is known to lack the name and there is at least one.
// Brackets are passed over, and a range without other items answers false, as nothing in it can
// prove a lack.
bool FieldCheck::lackField(int begin, int end, const std::string& name) const
{
    bool hasItem = false;
    for (int position = begin; position < end; ++position) {
        const SQLAbstractSourceComponent& item = *_scopes.items().at(position);
        if (exactCast<SQLBracketedSourceNodeComponent>(&item))
            continue;
        if (givesField(item, name).value_or(true))
            return false;
        hasItem = true;
    }
    return hasItem;
}

Fault FieldCheck::checkAliasReference(SQLFieldColumnComponent& field)
{
    if (_aliasedColumns.contains(field.aliasColumn))
        return {};
    // An output column that was made anew has another identity but may bear the same alias. The
    // field moves over to it only when the old column is gone; one that still exists but lost its
    // alias is a fault.
    if (field.aliasColumn.expired() && !field.name.empty()) {
        const auto heir = std::ranges::find(_selectList, field.name, &SQLAbstractColumnComponent::alias);
        if (heir != _selectList.end() && showsAlias(**heir)) {
            field.aliasColumn = heir->get();
            _changed = true;
            return {};
        }
    }
    return InvalidReasonColumnAliasNotExist;
}

Fault FieldCheck::checkLostSource(SQLFieldColumnComponent& field)
{
    if (SQLAbstractSourceComponent* heir = _scopes.itemCalled(field.path)) {
        field.source = heir;
        _changed = true;
        return checkBound(field, *heir);
    }
    // No item bears the name any more, so the dead reference is dropped. It is kept when the field
    // has no qualifiers or they call an item outside an APPLY. The fault is the same either way.
    if (checkQualifiers(field)) {
        field.source.reset();
        _changed = true;
    }
    return InvalidReasonIdentifierAliasNotExist;
}

Fault FieldCheck::checkBound(const SQLFieldColumnComponent& field, const SQLAbstractSourceComponent& source) const
{
    // Comes before the test for a star, because `x.*` needs a name for the subquery just as a
    // single column does.
    if (source.alias.empty() && exactCast<SQLSubquerySourceComponent>(&source))
        return InvalidReasonSubqueryNoAlias;
    if (field.isWildcard)
        return {};
    if (const auto* subquery = exactCast<SQLSubquerySourceComponent>(&source)) {
        if (!givesField(source, field.name).value_or(true))
            return InvalidReasonColumnNotExist;
        const auto same = [&](const std::string& name) {
            return namesSameColumn(_engine->databaseType(), name, field.name);
        };
        // The name exists, but two columns of the subquery bear it, so the reference could mean
        // either.
        return givesNameTwice(_engine, subquery, same) ? Fault(InvalidReasonColumnNameTaken) : Fault();
    }
    // Null means that the table's columns are not known, and the field is then let through.
    const QBIdentifierCandidate* table = _reading->knownTableOf(source);
    if (table && !_reading->listsField(*table, field.name))
        return InvalidReasonColumnNotExist;
    return {};
}

/// A server takes two tables of one name from two schemas, but not that name alone for either. SQLite and MySQL take it
/// for the one of them that has the field, which they look for first.
bool FieldCheck::namesTwoItems(const NamePath& qualifiers, const std::string& field) const
{
    if (qualifiers.size() != 1)
        return false;
    const std::string key = _reading->nameKey(qualifiers.front());
    const auto found = _reading->itemsByName().find(key);
    if (found == _reading->itemsByName().end() || found->second < 2)
        return false;
    const DatabaseType type = _engine->databaseType();
    // A star names no field by which one of the items could be picked, and other servers do not
    // look for the field, so the shared name alone is a fault.
    if (field.empty() || (type != DatabaseTypeSQLite && !isMySQLFamily(type)))
        return true;
    // An item is compared by its alias, or by the table's name when it has none. If two tables `t`
    // both have `id` but only one has `code`, then `t.id` counts 2 and is a fault, while `t.code`
    // counts 1 and passes.
    const auto givesIt = [&](const SQLAbstractSourceComponent* item) {
        const auto* table = exactCast<SQLIdentifierSourceComponent>(item);
        return _reading->nameKey(table && item->alias.empty() ? table->name : item->alias) == key &&
               givesField(*item, field).value_or(true);
    };
    return std::ranges::count_if(_scopes.items(), givesIt) > 1;
}

// A field without qualifiers passes, as does one whose qualifiers call an item here or one that an
// APPLY lets it reach outside.
Fault FieldCheck::checkQualifiers(const SQLFieldColumnComponent& field) const
{
    if (field.path.empty() || _scopes.itemCalled(field.path))
        return {};
    return _reading->callsAppliedItem(field.path) ? Fault() : InvalidReasonParentNotExist;
}

} // namespace QB::Tools::Detail
