#include "roundtrip/Gestures.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/ColumnAliases.h"
#include "core/tools/ConditionEdits.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "core/tools/SortKeyEdits.h"
#include "core/tools/SourceEdits.h"
#include "core/tools/SubqueryFields.h"

#include <algorithm>

namespace QB::RoundTrip {

namespace {

using Layout = QBComponentsListLayout;
using Side = Tools::Validation::OperandPlace::Side;

constexpr auto From = TopLevelQueryComponentElementFrom;
constexpr auto Where = TopLevelQueryComponentElementWhere;
constexpr auto Select = TopLevelQueryComponentElementSelect;
constexpr auto Having = TopLevelQueryComponentElementHaving;
constexpr auto OrderBy = TopLevelQueryComponentElementOrderBy;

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

/// Clicks "+" on the last row of a condition list, picks the custom operator for the new row and types `text` into
/// it. False when the list takes no condition.
bool addCustomCondition(QBEngine& engine, const void* sender, Layout& rows, TopLevelQueryComponentElementEnum element,
                        const std::string& text)
{
    // The last row of a clause is at its top level, and shows "+", even when it is the placeholder of an empty one.
    ConditionSlot condition = Tools::SQL::makeComparison();
    condition->logicOp = LogicOpAnd;
    const Layout::Items added = rows.addItem(&engine, element, sender, std::move(condition), rows.rowCount() - 1);
    if (added.empty())
        return false;
    const int row = rows.rowOfLayoutItem(added.front());

    // The operator menu's [Custom] replaces the comparison by a custom condition in the same row.
    rows.convertItemCondition(&engine, element, sender, rows.layoutItemAt(row), [&engine](ConditionSlot old) {
        return Tools::SQL::withOperator(std::move(old), CompareOpCustom, engine);
    });

    // Then the text goes into its value's picker, which makes a free expression of it.
    rows.convertItemCondition(&engine, element, sender, rows.layoutItemAt(row), [&text](ConditionSlot same) {
        Tools::SQL::setValueAt(Tools::SQL::operandValuesToWrite(*same, Side::Left), 0,
                               std::make_unique<SQLAnyExpressionColumnComponent>(text));
        return same;
    });
    return true;
}

/// A list of conditions as one of the condition panels shows it: WHERE, HAVING, or the ON of a join.
struct ConditionList {
    TopLevelQueryComponentElementEnum element;
    WeakRef<SQLJoinSourceNodeComponent> join; ///< for ON

    /// Laid out anew, as a panel does after every edit. No rows once the join is gone.
    std::unique_ptr<Layout> rows(QBEngine& engine) const
    {
        if (element != From)
            return std::make_unique<Rows>(engine, element);
        auto layout = std::make_unique<Layout>();
        layout->setupLayout(join.get());
        return layout;
    }
};

/// WHERE, HAVING and the ON of every join in FROM that has one, from the top.
std::vector<ConditionList> conditionLists(QBEngine& engine)
{
    std::vector<ConditionList> lists{{Where, nullptr}, {Having, nullptr}};
    for (const auto& join : rowComponents<SQLJoinSourceNodeComponent>(Rows(engine, From))) {
        if (join && join->isConditionsAvailable() && !join->isUsingMode())
            lists.push_back({From, join});
    }
    return lists;
}

/// The conditions that stand one after the other in a chain, with the brackets among them but not their content.
std::vector<SQLAbstractConditionComponent*> chainMembers(const ConditionSlot* head)
{
    std::vector<SQLAbstractConditionComponent*> members;
    for (SQLAbstractConditionComponent* condition = head ? head->get() : nullptr; condition;
         condition = condition->next.get())
        members.push_back(condition);
    return members;
}

/// Whether there are several members, and each after the first shows the same connective. The first one's is not
/// shown.
bool showsOneConnective(const std::vector<SQLAbstractConditionComponent*>& members)
{
    if (members.size() < 2 || (members[1]->logicOp != LogicOpAnd && members[1]->logicOp != LogicOpOr))
        return false;
    return std::all_of(members.begin() + 1, members.end(), [&](const SQLAbstractConditionComponent* member) {
        return member->logicOp == members[1]->logicOp;
    });
}

/// The text of a select column as the query shows it, without its alias: what the user reads of it in the SQL.
std::string ownText(const QBEngine& engine, const SQLAbstractColumnComponent& column)
{
    const auto generator = QBQueryComponentStringifier::create(engine.databaseInfo());
    generator->setCurrentSchema(engine.currentSchema());
    const std::string query = generator->stringify(Tools::obtainMainStatement(&engine));
    const ComponentRanges ranges = generator->componentRanges();
    const auto range = ranges.find({&column, ComponentRangeNameWhole});
    if (range == ranges.end())
        return {};
    const std::string whole = query.substr(range->second.start, range->second.length);

    SQLAnyExpressionColumnComponent bare("");
    bare.alias = column.alias;
    const std::string alias =
        column.alias.empty() ? "" : stringifyComponent(&bare, engine.databaseInfo(), engine.currentSchema());
    return whole.ends_with(alias) ? whole.substr(0, whole.size() - alias.size()) : whole;
}

/// The fields of a FROM item as the window knows them: a table's from the host, a subquery's from its select list.
std::vector<std::string> knownFieldsOf(const QBEngine& engine, const SQLAbstractSourceComponent& item)
{
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item))
        return Tools::obtainSubqueryFieldList(&engine, subquery);
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(&item))
        return {};
    const QBIdentifierCandidate* table =
        Tools::Identifier::findTargetIdentifierCandidate(&item, &engine, true).candidate;
    return table ? table->childNames() : std::vector<std::string>();
}

/// Whether the select list holds a star, as an empty one stands for.
bool holdsStar(const QBEngine& engine)
{
    const ColumnList& columns = Tools::obtainSelectSQLExpression(&engine)->columns;
    return columns.empty() || std::ranges::any_of(columns, [](const auto& column) {
               const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column.get());
               return field && field->isWildcard && field->aggregate.empty();
           });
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
    if (rows.rowCount() == 0 || !addCustomCondition(engine, sender, rows, Where, "1 = 1"))
        return Outcome::NothingToEdit;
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

Outcome moveFirstConditionsToTheEnd(QBEngine& engine, const void* sender)
{
    bool moved = false;
    for (const ConditionList& list : conditionLists(engine)) {
        // The chains are the top level of the list and the inside of each bracket; a move leaves each bracket whole.
        std::vector<WeakRef<SQLBracketedConditionComponent>> brackets{nullptr};
        for (const auto& bracket : rowComponents<SQLBracketedConditionComponent>(*list.rows(engine)))
            brackets.push_back(bracket);

        for (const auto& bracket : brackets) {
            const auto chain = [&] {
                const std::unique_ptr<Layout> rows = list.rows(engine);
                return chainMembers(bracket ? &bracket->conditions : rows->conditionRoot());
            };
            const std::vector<SQLAbstractConditionComponent*> members = chain();
            if (!showsOneConnective(members))
                continue;
            moved = true;

            // Move Down steps over the next row, and so through each bracket on the way, which may take as many steps
            // as there are rows.
            const WeakRef<SQLAbstractConditionComponent> first = members.front();
            for (int steps = list.rows(engine)->rowCount(); steps > 0 && first && chain().back() != first; --steps) {
                const std::unique_ptr<Layout> rows = list.rows(engine);
                Layout::Item* item = rows->layoutItemOf(first.get());
                const int row = rows->rowOfLayoutItem(item);
                rows->moveItem(&engine, list.element, sender, item,
                               std::min(row + rows->moveDownRowOffset(item), rows->rowCount()));
            }
        }
    }
    return moved ? Outcome::Edited : Outcome::NothingToEdit;
}

Outcome negateEveryConditionTwice(QBEngine& engine, const void* sender)
{
    std::vector<std::pair<TopLevelQueryComponentElementEnum, WeakRef<SQLAbstractConditionComponent>>> conditions;
    for (const auto element : {Where, Having}) {
        for (const auto& condition : rowComponents<SQLAbstractConditionComponent>(Rows(engine, element)))
            conditions.emplace_back(element, condition);
    }
    for (int round = 0; round < 2; ++round) {
        for (const auto& [element, condition] : conditions) {
            if (!condition)
                continue;
            const auto block = [&condition](ELEMAbstractTopLevelQueryExpr*) {
                condition->isNegated = !condition->isNegated;
                return true;
            };
            engine.modify(element, engine.currentTopLevelQueryComponentLayer(), block, sender);
        }
    }
    return conditions.empty() ? Outcome::NothingToEdit : Outcome::Edited;
}

Outcome cycleEveryOrderDirection(QBEngine& engine, const void* sender)
{
    const auto keys = rowComponents<SQLAbstractColumnComponent>(Rows(engine, OrderBy));
    for (const auto& key : keys) {
        if (!key)
            continue;
        const OrderDirection shown = key->orderDirection();
        do
            Tools::SQL::advanceOrderDirection(&engine, sender, *key);
        while (key && key->orderDirection() != shown);
    }
    return keys.empty() ? Outcome::NothingToEdit : Outcome::Edited;
}

Outcome retypeEverySelectColumn(QBEngine& engine, const void* sender)
{
    const auto columns = rowComponents<SQLAbstractColumnComponent>(Rows(engine, Select));
    for (const auto& column : columns) {
        if (!column)
            continue;
        // The picker's text tab makes a free expression of what is typed, and the column's alias and direction stay.
        // It takes no blank text.
        const std::string text = ownText(engine, *column);
        if (Tools::String::trimmed(text).empty())
            continue;
        auto typed = std::make_unique<SQLAnyExpressionColumnComponent>(text);
        typed->alias = column->alias;
        if (column->orderDirection() != OrderDirectionNone)
            typed->setOrderDirection(column->orderDirection());
        Rows rows(engine, Select);
        rows.replaceItemComponent(&engine, Select, sender, rows.layoutItemOf(column.get()), std::move(typed));
    }
    return columns.empty() ? Outcome::NothingToEdit : Outcome::Edited;
}

Outcome renameAliasesToFieldNames(QBEngine& engine, const void* sender)
{
    std::vector<std::string> fields;
    for (const SQLAbstractSourceComponent* item :
         flattenSourceNodeTree(Tools::obtainFromSQLExpression(&engine)->root.get())) {
        for (std::string& field : knownFieldsOf(engine, *item))
            fields.push_back(std::move(field));
    }

    bool renamed = false;
    for (const auto& column : rowComponents<SQLAbstractColumnComponent>(Rows(engine, Select))) {
        if (!column || column->alias.empty())
            continue;
        const auto other =
            std::ranges::find_if(fields, [&](const std::string& field) { return field != column->alias; });
        if (other == fields.end())
            continue;
        renamed = true;
        if (!Tools::SQL::renameColumnAlias(&engine, sender, column.get(), *other).empty())
            break;
    }
    return renamed ? Outcome::Edited : Outcome::NothingToEdit;
}

Outcome addFirstTableAgain(QBEngine& engine, const void* sender)
{
    const auto tables = Tools::obtainItemSourceComponents<SQLIdentifierSourceComponent>(
        Tools::obtainFromSQLExpression(&engine)->root.get());
    const QBIdentifierCandidate* candidate =
        tables.empty() ? nullptr
                       : Tools::Identifier::findTargetIdentifierCandidate(tables.front(), &engine, false).candidate;
    if (!candidate || holdsStar(engine))
        return Outcome::NothingToEdit;

    // The tree of the join picker gives the table by the path of its node, without an alias.
    const NamePath path = candidate->namePath();
    auto table = std::make_unique<SQLIdentifierSourceComponent>(NamePath(path.begin(), path.end() - 1), path.back());
    table->alias = Tools::SQL::freeAliasFor(&engine, *table);
    auto join = std::make_unique<SQLJoinSourceNodeComponent>(JoinTypeLeft);
    const WeakRef<SQLJoinSourceNodeComponent> added = join.get();
    const WeakRef<SQLIdentifierSourceComponent> source = table.get();

    // "+" is on the last row of the top level.
    Rows rows(engine, From);
    rows.addItem(&engine, From, sender, std::move(table), rows.rowCount() - 1, std::move(join));
    if (source)
        Tools::SQL::makeJoinLinkByForeignKeyIfNecessary(&engine, sender, source.get());
    if (!added)
        return Outcome::NotOffered;

    // The join row's condition opens the ON list, whose "+" is on its placeholder.
    Layout on;
    on.setupLayout(added.get());
    addCustomCondition(engine, sender, on, From, "1 = 0");
    return Outcome::Edited;
}

} // namespace QB::RoundTrip
