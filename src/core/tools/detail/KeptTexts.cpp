/*
 * Finds the free texts of a statement that may name its items, rewrites them when an item is
 * renamed, and tracks names that no item bears any longer. `keptTextsOf` gathers pointers to the
 * texts in the model, and `RenamePlan` reads them to note which qualifiers mean the renamed item.
 * The plan is made while the item still has its old name and applied once it has the new one, with
 * the noted texts and fields untouched in between. Names that are lost collect in `goneNames` of
 * the FROM clause, from which `GoneNames` answers whether a text still uses one.
 */
#include "core/tools/detail/KeptTexts.h"

#include "core/base/Callback.h"
#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/ConditionChain.h"

#include <algorithm>

namespace QB::Tools::Detail {

namespace {

using TextNames::NameRun;

void addColumnTexts(ColumnList& columns, TopLevelQueryComponentElementEnum element, std::vector<KeptText>& texts)
{
    for (const auto& column : columns) {
        // The entry points at the expression inside the column, so a change through it changes the
        // statement, and it is valid just as long as the column lives.
        if (auto* free = exactCast<SQLAnyExpressionColumnComponent>(column.get()))
            texts.push_back({&free->expression, free, element});
    }
}

void addChainTexts(const ConditionSlot& head, TopLevelQueryComponentElementEnum element, std::vector<KeptText>& texts)
{
    for (const SQLAbstractConditionComponent* condition : conditionsOf(head.get())) {
        // The text of "contains" and its kin goes into a pattern as it stands: no word of it is a name.
        const auto* comparison = exactCast<SQLCompareConditionComponent>(condition);
        const bool isPattern = comparison && rightOperandOf(comparison->compareOp) == RightOperand::BareText;
        for (const SQLConditionValueComponent* operand : operandsOf(condition)) {
            // Inside a modification the model is ours to change; the walks only hand it out read-only.
            if (operand && !(isPattern && operand == comparison->right.get()))
                addColumnTexts(const_cast<SQLConditionValueComponent*>(operand)->values, element, texts);
        }
    }
}

NamePath qualifiersOfRun(const NameRun& run)
{
    // The last part is the field itself and stays out: `s.t.id` gives {s, t}.
    NamePath qualifiers;
    for (std::size_t part = 0; part < run.qualifierCount(); ++part)
        qualifiers.push_back(run.parts[part].name);
    return qualifiers;
}

/// Whether a SELECT inside the text may call one of its own items by the name.
bool mayBeShadowedIn(const TextNames::TextReading& reading, const std::string& name, DatabaseType type)
{
    // This is deliberately broad. The name is compared with the last part of runs in the subquery,
    // which may be a table, as in `FROM s.o`, but also a column called o. A wrong yes leaves a
    // text as it is, while a wrong no would rewrite a name that means the subquery's own item.
    return std::ranges::any_of(reading.runs, [&](const NameRun& run) {
        return run.inSubquery && !run.isCall && !run.isAliased && namesSameSource(type, run.parts.back().name, name);
    });
}

} // namespace

std::vector<KeptText> keptTextsOf(SQLSelectStmtComponent& statement)
{
    std::vector<KeptText> texts;
    if (!statement.select.modifier.empty())
        texts.push_back({&statement.select.modifier, &statement, TopLevelQueryComponentElementSelect});
    addColumnTexts(statement.select.columns, TopLevelQueryComponentElementSelect, texts);
    for (SQLAbstractSourceComponent* source : flattenSourceNodeTree(statement.from.root.get())) {
        // A join in USING mode is passed over, because its list holds bare column names and has no
        // qualifiers to follow an item.
        if (auto* free = exactCast<SQLAnyExpressionSourceComponent>(source))
            texts.push_back({&free->expression, free, TopLevelQueryComponentElementFrom});
        else if (auto* join = exactCast<SQLJoinSourceNodeComponent>(source); join && !join->isUsingMode())
            addChainTexts(join->conditions, TopLevelQueryComponentElementFrom, texts);
    }
    addChainTexts(statement.where.conditions, TopLevelQueryComponentElementWhere, texts);
    addColumnTexts(statement.groupBy.columns, TopLevelQueryComponentElementGroupBy, texts);
    addChainTexts(statement.having.conditions, TopLevelQueryComponentElementHaving, texts);
    addColumnTexts(statement.orderBy.columns, TopLevelQueryComponentElementOrderBy, texts);
    return texts;
}

std::string calledName(const SQLAbstractSourceComponent& source)
{
    const NamePath qualifiers = qualifiersOf(source);
    // An item without qualifiers answers an empty string, which callers have to treat as no name.
    return qualifiers.empty() ? std::string() : qualifiers.back();
}

std::string writtenName(const std::string& name, DatabaseType type, int version)
{
    // Answers the name as the server will read it back. If the formatter quotes it, the name
    // stands as given. If not, the server folds it: Orders becomes orders in PostgreSQL and ORDERS
    // in Oracle. Only ASCII letters are folded here, and other servers keep the written case.
    const std::string written = Callback::formatIdentifier(name, type, version);
    if (written.empty() || written.front() == '"' || written.front() == '`' || written.front() == '[')
        return name;
    std::string folded = written;
    if (type == DatabaseTypePostgreSQL)
        std::ranges::transform(folded, folded.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    else if (type == DatabaseTypeOracle)
        std::ranges::transform(folded, folded.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    return folded;
}

std::vector<std::string> calledNames(const ELEMSQLSourceExpr& from)
{
    std::vector<std::string> names;
    for (const SQLAbstractSourceComponent* source : flattenSourceNodeTree(from.root.get())) {
        if (!exactCast<SQLJoinSourceNodeComponent>(source))
            names.push_back(calledName(*source));
    }
    // Items without a name are dropped, so that an empty string is never noted as a gone name.
    std::erase(names, std::string());
    return names;
}

void noteGoneNames(ELEMSQLSourceExpr& from, const std::vector<std::string>& before, DatabaseType type)
{
    // `before` must come from `calledNames` ahead of the edit. With {o, c} before and {c} now, o
    // is noted. If another item has taken the name o, nothing is lost, and a name already noted is
    // not added again.
    const std::vector<std::string> now = calledNames(from);
    for (const std::string& name : before) {
        const auto same = [&](const std::string& other) { return namesSameSource(type, name, other); };
        if (std::ranges::none_of(now, same) && std::ranges::none_of(from.goneNames, same))
            from.goneNames.push_back(name);
    }
}

GoneNames::GoneNames(const QBEngine& engine, const SQLSelectStmtComponent& statement)
    : _type(engine.databaseType()), _names(statement.from.goneNames)
{
    // A noted name may be in use again, or be borne by an item of a surrounding statement, and is
    // then not gone. Entries in `goneNames` are therefore not removed here, but filtered from this
    // copy.
    const auto dropCalled = [&](const SQLSelectStmtComponent& around) {
        // Most statements have lost no name, and their items need not be looked at.
        if (_names.empty())
            return;
        const SourceScopes scopes(around.from.root.get(), _type);
        std::erase_if(_names, [&](const std::string& name) { return scopes.itemCalled({name}); });
    };
    std::vector<const SQLSelectStmtComponent*> layers;
    for (int layer = engine.currentTopLevelQueryComponentLayer(); layer >= 0; --layer) {
        if (const auto* around = exactCast<SQLSelectStmtComponent>(engine.topLevelQueryComponent(layer)))
            layers.push_back(around);
    }
    // What is gone around the statement is gone for it too.
    for (const SQLSelectStmtComponent* around : layers) {
        // The statement may itself be one of the open layers, and its names are already in the
        // list from the initializer.
        if (around != &statement)
            _names.insert(_names.end(), around->from.goneNames.begin(), around->from.goneNames.end());
    }
    // Filtering has to wait until the names of all layers are collected, or an inner item called o
    // would not cancel an o that was lost further out. The statement is passed separately because
    // it need not be an open layer.
    dropCalled(statement);
    for (const SQLSelectStmtComponent* around : layers)
        dropCalled(*around);
}

bool GoneNames::areNamedIn(const std::string& text) const
{
    return std::ranges::any_of(_names, [&](const std::string& name) { return isNamedIn(name, text); });
}

bool GoneNames::isGone(const std::string& name) const
{
    return std::ranges::any_of(_names, [&](const std::string& gone) { return namesSameSource(_type, gone, name); });
}

bool GoneNames::isNamedIn(const std::string& name, const std::string& text) const
{
    if (!isGone(name))
        return false;
    const TextNames::TextReading reading = TextNames::readNames(text, _type);
    // A subquery of the text may have an item of its own by that name.
    const bool mayBeShadowed = reading.holdsSubquery && mayBeShadowedIn(reading, name, _type);
    return std::ranges::any_of(reading.runs, [&](const NameRun& run) {
        // Only the first part of a qualified run counts: `o.id` names o, but a bare `o` may be a
        // column and does not. Inside a subquery that may have its own o, the run is given the
        // benefit of the doubt.
        return run.qualifierCount() > 0 && !(run.inSubquery && mayBeShadowed) &&
               namesSameSource(_type, run.parts.front().name, name);
    });
}

// The old name is read from the source here, so the plan has to be made before the source is
// renamed.
RenamePlan::RenamePlan(SQLSelectStmtComponent& statement, const SQLAbstractSourceComponent& source, std::string newName,
                       DatabaseType type)
    : _type(type), _oldName(calledName(source)), _newName(std::move(newName))
{
    std::vector<SourceScopes> scopes;
    planStatement(statement, scopes, source);
}

void RenamePlan::planStatement(SQLSelectStmtComponent& statement, std::vector<SourceScopes>& scopes,
                               const SQLAbstractSourceComponent& source)
{
    // `scopes` is a stack of the statements being walked, outermost first. It is empty only for
    // the statement that owns the source, and each call takes off what it put on.
    const bool isOwn = scopes.empty();
    scopes.emplace_back(statement.from.root.get(), _type);
    _froms.push_back(&statement.from);
    // Its own item of the new name would take over what calls the source.
    if (!isOwn && !_newName.empty() && scopes.back().itemCalled({_newName})) {
        scopes.pop_back();
        return;
    }

    // The innermost statement that has an item of that name decides what the qualifiers mean.
    const auto callsSource = [&](const NamePath& qualifiers) {
        // The search runs from the innermost statement outwards and stops at the first item so
        // called, even if that is another one: a subquery's own o hides the o outside.
        for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
            if (const SQLAbstractSourceComponent* item = scope->itemCalled(qualifiers))
                return item == &source;
        }
        // MySQL tells the letter case of aliases apart only where its tables are files of a system that does: a
        // qualifier that calls no item, and differs from the old name in letter case alone, means the item.
        return isMySQLFamily(_type) && qualifiers.size() == 1 &&
               Tools::String::equalsIgnoringCase(qualifiers.front(), _oldName);
    };

    for (const KeptText& kept : keptTextsOf(statement)) {
        const bool isModifier = kept.text == &statement.select.modifier;
        // A modifier is read as text that follows SELECT, the other texts as pieces from anywhere
        // in a statement.
        const TextNames::TextReading reading = TextNames::readNames(
            *kept.text, _type, isModifier ? TextNames::TextStart::AfterSelect : TextNames::TextStart::Anywhere);
        // The new name matters as much as the old one. If a subquery in the text has its own item
        // of the new name, a rewritten qualifier would come to mean that item.
        const bool mayBeShadowed =
            reading.holdsSubquery && (mayBeShadowedIn(reading, _oldName, _type) ||
                                      (!_newName.empty() && mayBeShadowedIn(reading, _newName, _type)));
        // A text inside a derived table belongs, for the statement being edited, to its FROM
        // clause, so that is the clause reported as changed.
        TextEdit edit{kept.text, isOwn ? kept.element : TopLevelQueryComponentElementFrom, {}};
        for (const NameRun& run : reading.runs) {
            const std::size_t count = run.qualifierCount();
            if (count == 0 || (run.inSubquery && mayBeShadowed) || !callsSource(qualifiersOfRun(run)))
                continue;
            const NameRun::Part& first = run.parts.front();
            const NameRun::Part& last = run.parts[count - 1];
            // The span runs from the start of the first qualifier to the end of the last. In
            // `s.o.id` these are at offsets 0 and 2 with length 1, giving length 3 and count 2,
            // and `.id` stays in place.
            edit.qualifiers.push_back({first.offset, last.offset + last.length - first.offset, count});
        }
        if (!edit.qualifiers.empty())
            _texts.push_back(std::move(edit));
    }

    // A correlated field of a subquery is not bound, and calls the item by its qualifiers; so does a field whose
    // qualifier differs from the item's name in letter case alone.
    for (const ClauseField& entry : fieldsOfStatement(statement)) {
        SQLFieldColumnComponent& field = *entry.field;
        // A field with a source id is bound to its item and needs no rewriting by name. The length
        // of its path is kept so that `apply` can write as many parts again.
        if (field.source.id() == QBInstanceIdPool::NoId && callsSource(field.path))
            _fields.push_back({&field, field.path.size()});
    }

    for (SQLSubquerySourceComponent* subquery :
         obtainItemSourceComponents<SQLSubquerySourceComponent>(statement.from.root.get())) {
        // The derived tables are searched with this statement's scope still on the stack, as their
        // texts may name items outside them.
        if (subquery->statement)
            planStatement(*subquery->statement, scopes, source);
    }
    scopes.pop_back();
}

Elements RenamePlan::apply(const SQLAbstractSourceComponent& source, const Format& format)
{
    // The source must already have its new name here, since the replacement is built from its
    // present qualifiers.
    const NamePath now = qualifiersOf(source);
    const auto written = [&](std::size_t count) {
        // Without an alias the text keeps the number of parts it was written with. For a table now
        // {s, n}, `o.id` with count 1 becomes `n.id`, and `s.o.id` with count 2 becomes `s.n.id`.
        // With an alias all its present qualifiers are used, whatever the count was.
        const std::size_t kept = source.alias.empty() ? std::min(count, now.size()) : now.size();
        return NamePath(now.end() - static_cast<std::ptrdiff_t>(kept), now.end());
    };

    Elements changed;
    for (const auto& [text, element, qualifiers] : _texts) {
        // From the last, so that the offsets of the others still hold.
        for (auto each = qualifiers.rbegin(); each != qualifiers.rend(); ++each) {
            std::string replacement;
            for (const std::string& name : written(each->count))
                replacement += (replacement.empty() ? "" : ".") + format(name);
            text->replace(each->offset, each->length, replacement);
        }
        changed.insert(element);
    }
    for (const auto& [field, count] : _fields) {
        field->path = written(count);
        changed.insert(TopLevelQueryComponentElementFrom);
    }

    // References that the plan passed over, such as those that might be shadowed, still say the
    // old name, and noting it as gone lets `GoneNames` find them. A change that the server reads
    // as the same name loses nothing.
    if (!_oldName.empty() && !namesSameSource(_type, _oldName, calledName(source))) {
        for (ELEMSQLSourceExpr* from : _froms) {
            if (std::ranges::none_of(from->goneNames, [&](const auto& name) { return name == _oldName; }))
                from->goneNames.push_back(_oldName);
        }
    }
    return changed;
}

std::string runRename(QBEngine& engine, TopLevelQueryComponentElementEnum element, int layer, const void* sender,
                      const std::function<bool()>& edit, const std::string& refusal, Elements& changed)
{
    engine.modify(
        element, layer, [&](ELEMAbstractTopLevelQueryExpr*) { return edit(); }, sender);
    // `refusal` and `changed` are references read only after `modify` has run the edit, so the
    // edit can fill them in. On a refusal the message is shown and returned, and no other clause
    // is notified.
    if (!refusal.empty()) {
        Callback::showError(refusal);
        return refusal;
    }
    // `modify` was already run for this element, so just the other clauses that the rename touched
    // are left to notify.
    changed.erase(element);
    for (const TopLevelQueryComponentElementEnum other : changed)
        engine.modify_notify(other, layer, sender);
    return {};
}

} // namespace QB::Tools::Detail
