#include "core/tools/detail/SelectListRules.h"

#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/FieldReferences.h"
#include "core/tools/detail/Grouping.h"
#include "core/tools/detail/MergedColumns.h"
#include "core/tools/detail/SelectListWatch.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace QB::Tools::Detail {

namespace {

using Invalid = std::map<QBInstanceIdPool::Id, InvalidReason>;
using String::convertToUpperStdString;

const auto* asField(const SQLAbstractColumnComponent* column)
{
    return dynamic_cast<const SQLFieldColumnComponent*>(column);
}

/// The text without white space, in capitals, for comparing expressions as the user typed them.
std::string folded(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        if (!String::isSpace(c))
            result += String::toUpper(c);
    }
    return result;
}

/// A folded expression without the brackets around all of it, which change nothing of what it means: the names of
/// GROUP BY may be written so for an expression that the select list holds bare.
std::string unbracketed(std::string expression)
{
    while (expression.size() >= 2 && expression.front() == '(' && expression.back() == ')') {
        int depth = 0;
        std::size_t closing = 0;
        for (std::size_t at = 0; at < expression.size() && closing == 0; ++at) {
            if (expression[at] == '\'' || expression[at] == '"')
                return expression;
            depth += expression[at] == '(' ? 1 : expression[at] == ')' ? -1 : 0;
            if (depth == 0)
                closing = at;
        }
        if (closing != expression.size() - 1)
            break;
        expression = expression.substr(1, expression.size() - 2);
    }
    return expression;
}

/// A text that is a literal other than a whole number: a string, a number with a point or an exponent, a truth value
/// or NULL.
bool isNonIntegerConstant(std::string_view text)
{
    text = String::trimmed(text);
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        // One literal, in which a quote stands only doubled.
        const std::string_view inside = text.substr(1, text.size() - 2);
        for (std::size_t at = 0; at < inside.size(); ++at) {
            if (inside[at] == '\'' && (at + 1 >= inside.size() || inside[++at] != '\''))
                return false;
        }
        return true;
    }
    static constexpr std::array Words{"TRUE", "FALSE", "NULL"};
    if (std::ranges::any_of(Words, [&](const char* word) { return String::equalsIgnoringCase(text, word); }))
        return true;
    std::string_view digits = text;
    if (digits.starts_with('-') || digits.starts_with('+'))
        digits.remove_prefix(1);
    const bool isNumeric = !digits.empty() && std::ranges::all_of(digits, [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    });
    return isNumeric && ((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.') &&
           digits.find_first_of(".eE") != std::string_view::npos;
}

/// A text that is one call of an aggregate function as a whole, such as `count(DISTINCT x)`, and no window function.
bool isAggregateCall(std::string_view expression)
{
    static constexpr std::array Names{"COUNT(",        "SUM(",        "AVG(",       "MIN(",    "MAX(",
                                      "GROUP_CONCAT(", "STRING_AGG(", "ARRAY_AGG(", "LISTAGG("};
    const std::string text = folded(expression);
    const auto* name = std::ranges::find_if(Names, [&](std::string_view call) { return text.starts_with(call); });
    if (name == Names.end())
        return false;
    int depth = 0;
    for (std::size_t index = std::string_view(*name).size() - 1; index < text.size(); ++index) {
        depth += text[index] == '(' ? 1 : text[index] == ')' ? -1 : 0;
        if (depth == 0)
            return index + 1 == text.size();
    }
    return false;
}

bool isAggregate(const SQLAbstractColumnComponent* column)
{
    if (const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(column))
        return isAggregateCall(free->expression);
    const auto* field = asField(column);
    return field && !field->aggregate.empty();
}

bool hasModifier(const SQLSelectStmtComponent& statement, std::string_view start, std::string* rest = nullptr)
{
    const std::string& modifier = statement.select.modifier;
    for (std::size_t begin = 0; begin <= modifier.size();) {
        const std::size_t end = std::min(modifier.find('\n', begin), modifier.size());
        const std::string line = convertToUpperStdString(String::trimmed(modifier.substr(begin, end - begin)));
        if (rest ? line.starts_with(start) : line == start) {
            if (rest)
                *rest = String::trimmed(modifier.substr(begin, end - begin)).substr(start.size());
            return true;
        }
        begin = end + 1;
    }
    return false;
}

class Checker {
public:
    Checker(const StatementRules& rules, Invalid& invalid)
        : _rules(rules), _selectList(rules.statement.select.columns), _invalid(invalid)
    {
        _writtenStar.isWildcard = true;
    }

    void checkPositions(const ColumnList& entries, TopLevelQueryComponentElementEnum element)
    {
        if (!countsColumns(element, _rules.type))
            return;
        for (const auto& entry : entries) {
            const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(entry.get());
            if (!free)
                continue;
            // PostgreSQL takes a number there for a column, and refuses any other constant.
            if (_rules.type == DatabaseTypePostgreSQL && isNonIntegerConstant(free->expression)) {
                mark(*free, InvalidReasonConstantNotAColumn);
            } else if (free->position.id() != QBInstanceIdPool::NoId) {
                const SQLAbstractColumnComponent* counted = free->position.get();
                if (!counted || !countedIndexOf(_selectList, counted))
                    mark(*free, InvalidReasonPositionNotExist);
            } else if (columnNumberOf(*free) > std::ssize(_selectList) && hasNoStar()) {
                mark(*free, InvalidReasonPositionNotExist);
            }
        }
    }

    /// A star over no item at all; one that can stand only alone or first, where no qualifier can be written for it;
    /// one whose qualifier would name another item too; an aggregate of a star other than a COUNT(*) that is written
    /// so.
    void checkStars()
    {
        const SourceNode* root = _rules.statement.from.root.get();
        const SQLAbstractSourceComponent* lone = root && !root->left && !root->right ? root->value.get() : nullptr;
        for (const auto& column : _selectList) {
            const auto* field = asField(column.get());
            if (column && isBareStar(*column) && hasNoItem())
                mark(*column, InvalidReasonStarWithoutItem);
            else if (column && isStrayStar(_selectList, *column, _rules.type))
                mark(*column, InvalidReasonStarNeedsQualifier);
            else if (field && !canBeQualified(*field))
                mark(*field, InvalidReasonSourceNameTaken);
            else if (field && field->isWildcard && !field->aggregate.empty() &&
                     (!String::equalsIgnoringCase(field->aggregate, "COUNT") ||
                      !(field->source ? field->source == lone : field->path.empty())))
                mark(*field, InvalidReasonAggregateOfStar);
        }
    }

    void checkGroupedAggregates()
    {
        for (const auto& entry : _rules.statement.groupBy.columns) {
            if (entry && (isAggregate(entry.get()) || isAggregate(groupedColumn(*entry))))
                mark(*entry, InvalidReasonGroupedByAggregate);
        }
    }

    /// In MySQL and MariaDB, WITH ROLLUP is written after the last entry of GROUP BY, and MariaDB takes no ORDER BY
    /// beside it. A reading keeps it in the text of that entry.
    void checkRollup(TopLevelQueryComponentElementEnum element)
    {
        const ColumnList& groupBy = _rules.statement.groupBy.columns;
        const auto rolledUp = std::ranges::find_if(groupBy, [&](const auto& entry) {
            const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(entry.get());
            return free && isMySQLFamily(_rules.type) &&
                   TextNames::holdsWordOutsideBrackets(free->expression, _rules.type, {"ROLLUP"});
        });
        if (rolledUp == groupBy.end())
            return;
        if (element == TopLevelQueryComponentElementGroupBy && rolledUp + 1 != groupBy.end())
            mark(**rolledUp, InvalidReasonRollupNotLast);
        if (element == TopLevelQueryComponentElementOrderBy && _rules.type == DatabaseTypeMariaDB) {
            for (const auto& entry : _rules.statement.orderBy.columns) {
                if (entry)
                    mark(*entry, InvalidReasonOrderBesideRollup);
            }
        }
    }

    void checkUngrouped(const ColumnList& entries)
    {
        const std::optional<Grouping> grouped = grouping();
        for (const auto& entry : entries) {
            const auto* field = asField(entry.get());
            const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(entry.get());
            if (grouped && field && isUngrouped(*grouped, *field))
                mark(*field, InvalidReasonNotGrouped);
            else if (grouped && free && !countedColumn(*free) && !isGroupedText(*grouped, *free))
                mark(*free, InvalidReasonNotGrouped);
        }
    }

    /// What GROUP BY groups, where the server takes no other field: PostgreSQL, Oracle and SQL Server take a field
    /// beside an aggregate or HAVING only when GROUP BY is there to group it. None where any field is taken.
    std::optional<Grouping> grouping() const
    {
        const DatabaseType type = _rules.type;
        if (type != DatabaseTypePostgreSQL && type != DatabaseTypeOracle && type != DatabaseTypeSQLServer)
            return std::nullopt;
        const SQLSelectStmtComponent& statement = _rules.statement;
        const auto hasAggregate = [](const ColumnList& columns) {
            return std::ranges::any_of(columns, [](const auto& column) { return isAggregate(column.get()); });
        };
        if (statement.groupBy.columns.empty() && !statement.having.conditions && !hasAggregate(_selectList) &&
            !hasAggregate(statement.orderBy.columns))
            return std::nullopt;
        return grouped();
    }

    /// The same for a field of HAVING, which MySQL and MariaDB take when GROUP BY groups it or the select list holds
    /// it; SQLite takes any.
    std::optional<Grouping> havingGrouping() const { return isMySQLFamily(_rules.type) ? grouped() : grouping(); }

    bool isUngroupedInHaving(const Grouping& grouped, const SQLFieldColumnComponent& field) const
    {
        // A name alone may call a column by its alias, which is no field to group.
        const bool mayBeAlias =
            !field.source && field.path.empty() && std::ranges::any_of(_selectList, [&](const auto& column) {
                return column && namesSameColumn(_rules.type, column->alias, field.name);
            });
        return !mayBeAlias && isUngrouped(grouped, field) && !(isMySQLFamily(_rules.type) && isSelected(field));
    }

    /// A typed column that reads as a GROUP BY entry is grouped as a whole, as the server compares them.
    bool isGroupedText(const Grouping& grouped, const SQLAnyExpressionColumnComponent& column) const
    {
        const std::string text = unbracketed(folded(column.expression));
        return grouped.groupsText(column) ||
               std::ranges::any_of(_rules.statement.groupBy.columns, [&](const auto& entry) {
                   const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(entry.get());
                   return free && unbracketed(folded(free->expression)) == text;
               });
    }

    /// MySQL and MariaDB also take the names of the select list there, which no text is checked for.
    bool isUngroupedTextInHaving(const Grouping& grouped, const SQLAnyExpressionColumnComponent& text) const
    {
        return !isMySQLFamily(_rules.type) && !isGroupedText(grouped, text);
    }

    bool isUngrouped(const Grouping& grouped, const SQLFieldColumnComponent& field) const
    {
        return field.aggregate.empty() && !field.aliasColumn && isOfThisStatement(field) && !grouped.groups(field);
    }

    /// An empty select list is written as a star, which the statement stands for: it is marked as the star would be.
    void checkEmptyList()
    {
        const SQLSelectStmtComponent& statement = _rules.statement;
        if (!_selectList.empty())
            return;
        // The star is written alone, without the options of the select list.
        if (!String::trimmed(statement.select.modifier).empty())
            mark(statement, InvalidReasonModifierOfNoColumn);
        const std::optional<Grouping> grouped = grouping();
        if (hasNoItem())
            mark(statement, InvalidReasonStarWithoutItem);
        else if (grouped && isUngrouped(*grouped, _writtenStar))
            mark(statement, InvalidReasonNotGrouped);
    }

    /// With DISTINCT, the rows are sorted after duplicates are gone, so only by what they hold.
    void checkDistinctOrder()
    {
        const DatabaseType type = _rules.type;
        std::string rest;
        if (type == DatabaseTypeSQLite || type == DatabaseTypeMariaDB ||
            !hasModifier(_rules.statement, "DISTINCT", &rest) || !(rest.empty() || String::isSpace(rest.front())) ||
            convertToUpperStdString(String::trimmed(rest)).starts_with("ON"))
            return;
        for (const auto& entry : _rules.statement.orderBy.columns) {
            if (entry && !countedColumn(*entry) && !isSelected(*entry))
                mark(*entry, InvalidReasonOrderNotSelected);
        }
    }

    /// Pages and ties are measured by ORDER BY: SQL Server takes OFFSET and TOP … WITH TIES only after one, and Oracle
    /// ties rows by nothing else. An empty ORDER BY is marked on the statement, which its placeholder stands for. In a
    /// subquery SQL Server refuses an ORDER BY that no TOP or OFFSET needs.
    void checkRowLimitOrder()
    {
        const SQLSelectStmtComponent& statement = _rules.statement;
        const ELEMSQLLimitExpr& limit = statement.limit;
        const bool isPaged = limit.offset != ELEMSQLLimitExpr::Absent || limit.rowCount != ELEMSQLLimitExpr::Absent;
        if (statement.orderBy.columns.empty()) {
            const bool tiesByOrder = limit.rowCount != ELEMSQLLimitExpr::Absent &&
                                     convertToUpperStdString(limit.returnOption) == "WITH TIES";
            if ((_rules.type == DatabaseTypeSQLServer && (isPaged || statement.hasTopWithTies())) ||
                (_rules.type == DatabaseTypeOracle && tiesByOrder))
                mark(statement, InvalidReasonRowLimitNeedsOrder);
            return;
        }
        std::string rest;
        const bool hasTop = hasModifier(statement, "TOP", &rest) &&
                            (rest.empty() || rest.front() == '(' || String::isSpace(rest.front()));
        if (_rules.type != DatabaseTypeSQLServer || _rules.isOutermost || isPaged || hasTop)
            return;
        for (const auto& entry : statement.orderBy.columns) {
            if (entry)
                mark(*entry, InvalidReasonOrderWithoutLimit);
        }
    }

    /// PostgreSQL keeps the first row of each DISTINCT ON group, so ORDER BY must begin with those expressions.
    void checkDistinctOnOrder()
    {
        std::string rest;
        if (_rules.type != DatabaseTypePostgreSQL || !hasModifier(_rules.statement, "DISTINCT ON", &rest))
            return;
        std::vector<std::string> keys = distinctOnKeys(rest);
        std::vector<bool> seen(keys.size());
        for (const auto& entry : _rules.statement.orderBy.columns) {
            if (std::ranges::all_of(seen, std::identity()) || !entry)
                return;
            const auto key = std::ranges::find_if(keys, [&](const std::string& text) { return names(*entry, text); });
            if (key == keys.end()) {
                mark(*entry, InvalidReasonDistinctOnNotFirst);
                return;
            }
            seen[key - keys.begin()] = true;
        }
    }

private:
    void mark(const AbstractQueryComponent& component, InvalidReason reason)
    {
        _invalid[component.instanceId()] = reason;
    }

    std::optional<Grouping> grouped() const
    {
        return std::optional<Grouping>(
            std::in_place, _rules.statement, _rules.scopes, _rules.engine,
            [this](const SQLAbstractColumnComponent& entry) { return groupedColumn(entry); });
    }

    /// An empty select list is written as a star.
    bool hasNoStar() const
    {
        return !_selectList.empty() && std::ranges::none_of(_selectList, [](const auto& column) {
            return column && givesManyColumns(*column);
        });
    }

    bool hasNoItem() const { return _rules.scopes.items().empty(); }

    /// Whether the qualifier of a star can be written. SQLite takes no schema before one, so the table's name alone
    /// must mean it: it would take in another item of that name too.
    bool canBeQualified(const SQLFieldColumnComponent& star) const
    {
        if (_rules.type != DatabaseTypeSQLite || !star.isWildcard || !star.aggregate.empty())
            return true;
        const SQLAbstractSourceComponent* item = _rules.scopes.itemOf(star);
        return !dynamic_cast<const SQLIdentifierSourceComponent*>(item) || !item->alias.empty() ||
               isNamedAlone(item, _rules.statement.from.root.get());
    }

    /// The select-list column that an entry of GROUP BY or ORDER BY stands for by its alias or its number.
    const SQLAbstractColumnComponent* countedColumn(const SQLAbstractColumnComponent& entry) const
    {
        if (const auto* field = asField(&entry))
            return field->aliasColumn.get();
        const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&entry);
        if (!free)
            return nullptr;
        if (free->position.id() != QBInstanceIdPool::NoId)
            return free->position.get();
        const int number = columnNumberOf(*free);
        if (number == 0 || number > std::ssize(_selectList))
            return nullptr;
        const SQLAbstractColumnComponent* counted = _selectList[number - 1].get();
        return counted && countedIndexOf(_selectList, counted) ? counted : nullptr;
    }

    /// The same for GROUP BY, where a number is a constant to some servers.
    const SQLAbstractColumnComponent* groupedColumn(const SQLAbstractColumnComponent& entry) const
    {
        const bool isText = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&entry);
        return isText && !countsColumns(TopLevelQueryComponentElementGroupBy, _rules.type) ? nullptr
                                                                                           : countedColumn(entry);
    }

    bool isOfThisStatement(const SQLFieldColumnComponent& field) const
    {
        if (const SQLAbstractSourceComponent* source = field.source)
            return _rules.scopes.contains(source);
        // A star names no field of an enclosing statement.
        if (field.path.empty())
            return _rules.isOutermost || field.isWildcard;
        return _rules.scopes.itemMeantBy(field.path) != nullptr;
    }

    bool sameSource(const SQLFieldColumnComponent& field, const SQLFieldColumnComponent& other) const
    {
        const SQLAbstractSourceComponent* source = _rules.scopes.itemOf(field);
        return source ? source == _rules.scopes.itemOf(other) : field.path == other.path;
    }

    bool isSelected(const SQLAbstractColumnComponent& entry) const
    {
        const auto* field = asField(&entry);
        const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&entry);
        return std::ranges::any_of(_selectList, [&](const auto& column) {
            const auto* selected = asField(column.get());
            const auto* selectedFree = dynamic_cast<const SQLAnyExpressionColumnComponent*>(column.get());
            if (free)
                return selectedFree && folded(selectedFree->expression) == folded(free->expression);
            if (!field || !selected)
                return false;
            // A star of no source in particular takes in every field but those that a join by names leaves out.
            const bool isBareStar = !selected->source && selected->path.empty();
            if (selected->isWildcard && selected->aggregate.empty())
                return field->aggregate.empty() && (isBareStar ? !isLeftOut(*field) : sameSource(*field, *selected));
            return selected->isWildcard == field->isWildcard &&
                   namesSameColumn(_rules.type, selected->name, field->name) &&
                   String::equalsIgnoringCase(selected->aggregate, field->aggregate) && sameSource(*field, *selected);
        });
    }

    bool isLeftOut(const SQLFieldColumnComponent& field) const
    {
        const SQLAbstractSourceComponent* item = _rules.scopes.itemOf(field);
        return item && !field.isWildcard && _merged.leavesOut(*item, field.name);
    }

    /// The expressions between the parentheses of DISTINCT ON, each folded.
    static std::vector<std::string> distinctOnKeys(std::string_view rest)
    {
        rest = String::trimmed(rest);
        if (rest.starts_with('('))
            rest.remove_prefix(1);
        if (rest.ends_with(')'))
            rest.remove_suffix(1);
        std::vector<std::string> keys;
        int depth = 0;
        std::string key;
        for (const char c : rest) {
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (c == ',' && depth == 0)
                keys.push_back(folded(std::exchange(key, {})));
            else
                key += c;
        }
        keys.push_back(folded(key));
        return keys;
    }

    /// Whether the ORDER BY entry is the folded DISTINCT ON expression.
    bool names(const SQLAbstractColumnComponent& entry, const std::string& key) const
    {
        // A number of DISTINCT ON counts the columns of the select list, as one of ORDER BY does.
        if (const int number = columnNumberOf(key); number > 0 && number <= std::ssize(_selectList)) {
            const SQLAbstractColumnComponent* keyed = _selectList[number - 1].get();
            if (keyed && countedIndexOf(_selectList, keyed))
                return countedColumn(entry) == keyed || isSameColumn(entry, *keyed);
        }
        if (const SQLAbstractColumnComponent* counted = countedColumn(entry)) {
            if (!counted->alias.empty() && folded(counted->alias) == key)
                return true;
            return names(*counted, key);
        }
        if (const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&entry))
            return folded(free->expression) == key;
        const auto* field = asField(&entry);
        if (!field || field->isWildcard || !field->aggregate.empty())
            return false;
        std::string unquoted;
        std::ranges::copy_if(key, std::back_inserter(unquoted), [](char c) { return c != '"'; });
        const std::string name = folded(field->name);
        if (unquoted == name)
            return true;
        const SQLAbstractSourceComponent* source = _rules.scopes.itemOf(*field);
        const std::string qualifier = source && !source->alias.empty() ? source->alias
                                      : field->path.empty()            ? std::string()
                                                                       : field->path.back();
        return !qualifier.empty() && unquoted == folded(qualifier) + "." + name;
    }

    /// The same field of the same item, or the same text.
    bool isSameColumn(const SQLAbstractColumnComponent& entry, const SQLAbstractColumnComponent& column) const
    {
        const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&entry);
        const auto* other = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&column);
        if (free || other)
            return free && other && folded(free->expression) == folded(other->expression);
        const SQLFieldColumnComponent* field = asField(&entry);
        const SQLFieldColumnComponent* selected = asField(&column);
        return field && selected && !field->isWildcard && !selected->isWildcard && field->aggregate.empty() &&
               selected->aggregate.empty() && folded(field->name) == folded(selected->name) &&
               _rules.scopes.itemOf(*field) == _rules.scopes.itemOf(*selected);
    }

    const StatementRules& _rules;
    const ColumnList& _selectList;
    Invalid& _invalid;
    MergedColumns _merged{_rules.scopes, _rules.engine};
    SQLFieldColumnComponent _writtenStar; ///< what an empty select list is written as
};

/// A checker of its own, which the test may outlive.
struct HavingCheck {
    StatementRules rules;
    Invalid unused;
    Checker checker{rules, unused};
    std::optional<Grouping> grouped = checker.havingGrouping();
};

} // namespace

GroupingTest ungroupedValueTest(const StatementRules& rules)
{
    auto check = std::make_shared<HavingCheck>(rules);
    return [check](const SQLAbstractColumnComponent& value) {
        if (!check->grouped)
            return false;
        if (const auto* field = asField(&value))
            return check->checker.isUngroupedInHaving(*check->grouped, *field);
        const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&value);
        return free && check->checker.isUngroupedTextInHaving(*check->grouped, *free);
    };
}

void checkSelectListRules(const StatementRules& rules, TopLevelQueryComponentElementEnum element, Invalid& invalid)
{
    Checker checker(rules, invalid);
    const SQLSelectStmtComponent& statement = rules.statement;
    switch (element) {
    case TopLevelQueryComponentElementSelect:
        checker.checkUngrouped(statement.select.columns);
        checker.checkStars();
        checker.checkEmptyList();
        break;
    case TopLevelQueryComponentElementGroupBy:
        checker.checkPositions(statement.groupBy.columns, element);
        checker.checkGroupedAggregates();
        checker.checkRollup(element);
        break;
    case TopLevelQueryComponentElementOrderBy:
        checker.checkUngrouped(statement.orderBy.columns);
        checker.checkDistinctOrder();
        checker.checkDistinctOnOrder();
        checker.checkPositions(statement.orderBy.columns, element);
        checker.checkRollup(element);
        checker.checkRowLimitOrder();
        break;
    default:
        break;
    }
}

} // namespace QB::Tools::Detail
