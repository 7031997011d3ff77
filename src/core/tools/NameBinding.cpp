#include "core/tools/NameBinding.h"

namespace QB::Tools::NameBinding {

// The rows of SQLite, PostgreSQL and MariaDB are what their servers do, as the tests on real servers ask them. MySQL
// is read as MariaDB is, by its manual: ORDER BY looks in the select list before the FROM columns, GROUP BY and HAVING
// look in the FROM columns first, but HAVING prefers an alias to a column that GROUP BY does not list, and WHERE finds
// no alias. Oracle and SQL Server find an alias, by their manuals, only as an ORDER BY key of its own; SQL Server
// refuses it inside an expression there, and Oracle takes no alias in GROUP BY before its release 23, which is not read
// here.
Rule ruleOf(DatabaseType type, Place place)
{
    const bool isSQLite = type == DatabaseTypeSQLite;
    const bool isMySQL = isMySQLFamily(type);
    const bool isPostgreSQL = type == DatabaseTypePostgreSQL;
    // Of two output columns of the name, SQLite takes the first and MySQL the last alias; MySQL refuses an alias beside
    // a field of that name, and PostgreSQL both.
    Rule rule{.twoAliases = isSQLite  ? TwoOutputs::First
                            : isMySQL ? TwoOutputs::Last
                                      : TwoOutputs::Refused,
              .refusesAliasBesideField = !isSQLite};
    switch (place) {
    case Place::OrderByAlone:
        rule.seesAliases = true;
        break;
    // SQLite and the MySQL family look inside an expression too, but take a column of the name first; the others
    // find only columns there.
    case Place::OrderByInExpression:
    case Place::GroupByInExpression:
        rule.seesAliases = isSQLite || isMySQL;
        rule.columnFirst = true;
        break;
    case Place::GroupByAlone:
        rule.seesAliases = isSQLite || isMySQL || isPostgreSQL;
        rule.columnFirst = true;
        break;
    case Place::Having:
        rule.seesAliases = isSQLite || isMySQL;
        rule.columnFirst = isSQLite;
        rule.groupedColumnFirst = isMySQL;
        // MySQL takes the last of two aliases elsewhere, but refuses them here.
        if (isMySQL)
            rule.twoAliases = TwoOutputs::Refused;
        break;
    // SQLite reads the conditions of ON with those of WHERE.
    case Place::Where:
    case Place::On:
        rule.seesAliases = isSQLite;
        rule.columnFirst = true;
        break;
    }
    return rule;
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

Place placeInText(Place place, bool standsAlone)
{
    if (!standsAlone)
        return place;
    return place == Place::GroupByInExpression ? Place::GroupByAlone
           : place == Place::OrderByInExpression ? Place::OrderByAlone
                                                 : place;
}

bool bindsToAlias(DatabaseType type, Place place, bool isColumn, bool isGroupedColumn)
{
    const Rule rule = ruleOf(type, place);
    return rule.seesAliases && !(rule.columnFirst && isColumn) &&
           !(rule.groupedColumnFirst && isColumn && isGroupedColumn);
}

} // namespace QB::Tools::NameBinding
