#include "core/tools/NameBinding.h"

namespace QB::Tools::NameBinding {

Rule ruleOf(DatabaseType type, Place place)
{
    const bool isSQLite = type == DatabaseTypeSQLite;
    const bool isMySQL = isMySQLFamily(type);
    switch (place) {
    case Place::OrderByAlone:
        return {.seesAliases = true};
    // SQLite and the MySQL family look inside an expression too, but take a column of the name first; the others
    // find only columns there.
    case Place::OrderByInExpression:
        return {.seesAliases = isSQLite || isMySQL, .columnFirst = true};
    case Place::GroupByAlone:
        return {.seesAliases = isSQLite || isMySQL || type == DatabaseTypePostgreSQL, .columnFirst = true};
    case Place::GroupByInExpression:
        return {.seesAliases = isSQLite || isMySQL, .columnFirst = true};
    case Place::Having:
        return {.seesAliases = isSQLite || isMySQL, .columnFirst = true};
    case Place::Where:
        return {.seesAliases = isSQLite, .columnFirst = true};
    case Place::On:
        return {};
    }
    return {};
}

Place placeOf(TopLevelQueryComponentElementEnum element, bool standsAlone)
{
    switch (element) {
    case TopLevelQueryComponentElementOrderBy:
        return standsAlone ? Place::OrderByAlone : Place::OrderByInExpression;
    case TopLevelQueryComponentElementGroupBy:
        return standsAlone ? Place::GroupByAlone : Place::GroupByInExpression;
    case TopLevelQueryComponentElementHaving:
        return Place::Having;
    case TopLevelQueryComponentElementWhere:
        return Place::Where;
    default:
        return Place::On;
    }
}

bool bindsToAlias(DatabaseType type, Place place, bool isColumn)
{
    const Rule rule = ruleOf(type, place);
    return rule.seesAliases && !(rule.columnFirst && isColumn);
}

} // namespace QB::Tools::NameBinding
