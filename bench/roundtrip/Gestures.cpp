#include "roundtrip/Gestures.h"

#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/ConditionEdits.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "core/tools/SourceEdits.h"

#include <algorithm>

namespace QB::RoundTrip {

namespace {

using Layout = QBComponentsListLayout;
using Side = Tools::Validation::OperandPlace::Side;

constexpr auto From = TopLevelQueryComponentElementFrom;
constexpr auto Where = TopLevelQueryComponentElementWhere;
constexpr auto Select = TopLevelQueryComponentElementSelect;

/// The rows of a clause of the current layer, as its panel lays them out.
struct Rows : Layout {
    Rows(QBEngine& engine, TopLevelQueryComponentElementEnum element)
    {
        setupLayout(Tools::obtainSelectStatement(&engine), element);
    }
};

/// The components of the rows that are `T`, from the top. An edit of one may remove another, which then reads as null.
template <class T>
std::vector<WeakRef<T>> rowComponents(const Layout& layout)
{
    std::vector<WeakRef<T>> found;
    for (const Layout::Item* item : layout.layoutItemList()) {
        if (auto* component = item->partner ? nullptr : dynamic_cast<T*>(item->component.get()))
            found.emplace_back(component);
    }
    return found;
}

/// The FROM rows of tables, expressions and subqueries have an alias field; those of brackets and joins do not.
bool hasAliasField(const AbstractQueryComponent* component)
{
    return dynamic_cast<const SQLIdentifierSourceComponent*>(component) ||
           dynamic_cast<const SQLAnyExpressionSourceComponent*>(component) ||
           dynamic_cast<const SQLSubquerySourceComponent*>(component);
}

/// The FROM panel's picker offers every type, apart from FULL OUTER JOIN to the MySQL family.
bool isOffered(JoinType type, DatabaseType database)
{
    return type != JoinTypeFullOuter || !isMySQLFamily(database);
}

} // namespace

Outcome readOnly(QBEngine&, const void*)
{
    return Outcome::Edited;
}

Outcome renameEveryItem(QBEngine& engine, const void* sender)
{
    std::vector<WeakRef<SQLAbstractSourceComponent>> items;
    for (const auto& source : rowComponents<SQLAbstractSourceComponent>(Rows(engine, From))) {
        if (hasAliasField(source.get()))
            items.push_back(source);
    }
    for (int number = 1; const auto& item : items) {
        const std::string typed = "r" + std::to_string(number++);
        // The alias field commits only a text that differs from the one it showed.
        if (item && item->alias != typed)
            Tools::SQL::renameSourceComponent(&engine, sender, item.get(), {.alias = typed});
    }
    return items.empty() ? Outcome::NothingToEdit : Outcome::Edited;
}

Outcome addTrueCondition(QBEngine& engine, const void* sender)
{
    Rows rows(engine, Where);
    if (rows.rowCount() == 0)
        return Outcome::NothingToEdit;

    // The last row of a clause is at its top level, and shows "+", even when it is the placeholder of an empty one.
    const Layout::Items added = rows.addItem(&engine, Where, sender, Tools::SQL::makeComparison(), rows.rowCount() - 1);
    if (added.empty())
        return Outcome::NothingToEdit;
    const int row = rows.rowOfLayoutItem(added.front());

    // The operator menu's [Custom] replaces the comparison by a custom condition in the same row.
    rows.convertItemCondition(&engine, Where, sender, rows.layoutItemAt(row), [&engine](ConditionSlot old) {
        return Tools::SQL::withOperator(std::move(old), CompareOpCustom, engine);
    });

    // Then the text goes into its value's picker, which makes a free expression of it.
    rows.convertItemCondition(&engine, Where, sender, rows.layoutItemAt(row), [](ConditionSlot same) {
        Tools::SQL::setValueAt(Tools::SQL::operandValuesToWrite(*same, Side::Left), 0,
                               std::make_unique<SQLAnyExpressionColumnComponent>("1 = 1"));
        return same;
    });
    return Outcome::Edited;
}

Outcome pickEveryJoinTypeAgain(QBEngine& engine, const void* sender)
{
    const auto joins = rowComponents<SQLJoinSourceNodeComponent>(Rows(engine, From));
    for (const auto& join : joins) {
        if (!join)
            continue;
        // The picker opens on the join's own type and custom text, and the user picks that row again.
        const Tools::SQL::JoinChoice shown = Tools::SQL::joinChoiceOf(*join);
        if (!isOffered(shown.joinType, engine.databaseType()))
            continue;
        const auto picked = Tools::SQL::JoinChoice::of(shown.joinType, shown.operatorText);
        // As in the picker, a choice that is the one it opened with leaves the join alone.
        if (picked != shown)
            Tools::SQL::setJoinType(&engine, sender, *join, picked);
    }
    return joins.empty() ? Outcome::NothingToEdit : Outcome::Edited;
}

Outcome moveLastColumnToTheTop(QBEngine& engine, const void* sender)
{
    Rows rows(engine, Select);
    if (rows.rowCount() < 2)
        return Outcome::NothingToEdit;

    Layout::Item* moved = rows.layoutItemAt(rows.rowCount() - 1);
    for (int row = rows.rowCount() - 1; row > 0;) {
        const int target = std::max(0, row + rows.moveUpRowOffset(moved));
        rows.moveItem(&engine, Select, sender, moved, std::min(target, rows.rowCount()));
        const int now = rows.rowOfLayoutItem(moved);
        if (now >= row)
            break;
        row = now;
    }
    return Outcome::Edited;
}

Outcome bracketTheWholeWhere(QBEngine& engine, const void* sender)
{
    Rows rows(engine, Where);
    const Layout::Items all = rows.layoutItemList();
    if (Tools::obtainWhereSQLExpression(&engine)->conditions == nullptr)
        return Outcome::NothingToEdit;
    if (!rows.canGroupItemsByBracket(all))
        return Outcome::NotOffered;
    rows.groupItemsByBracket(&engine, Where, sender, all);
    return Outcome::Edited;
}

} // namespace QB::RoundTrip
