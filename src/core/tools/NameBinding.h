// How each server binds a bare name that may be an output alias of the select list or a column of a FROM item.
// Which one wins depends on the dialect, on the clause, and on whether the name stands alone or inside an
// expression. Validation, renames, additions and removals all read this one table, so that an edit can tell how the
// server will read every name after it.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/Enums.h"

namespace QB::Tools::NameBinding {

/// Where a bare name stands.
enum class Place {
    Where,
    On,
    GroupByAlone,        ///< a GROUP BY entry that is the name alone
    GroupByInExpression, ///< a name inside a GROUP BY entry's expression
    Having,
    OrderByAlone,        ///< an ORDER BY key that is the name alone (with its direction or collation)
    OrderByInExpression, ///< a name inside an ORDER BY key's expression
};

/// Which of two output columns whose alias is the name a place takes.
enum class TwoOutputs {
    First,
    Last,
    Refused, ///< as ambiguous
};

/// What a place makes of a bare name.
struct Rule {
    bool seesAliases = false;        ///< it finds the select list's aliases at all
    bool columnFirst = false;        ///< a FROM column of that name wins over the alias
    bool groupedColumnFirst = false; ///< a FROM column of that name wins when GROUP BY lists it by itself
    TwoOutputs twoAliases = TwoOutputs::First;
    bool refusesAliasBesideField = false; ///< an alias beside a field of the select list that has the name as its own
};

Rule ruleOf(DatabaseType type, Place place);

/// The place of a name in a clause, standing alone as the clause's entry or inside an expression.
Place placeOf(TopLevelQueryComponentElementEnum element, bool standsAlone);

/// The place of a name of a text that stands at `place`: in a GROUP BY or ORDER BY entry, a name that is the whole
/// entry stands alone.
Place placeInText(Place place, bool standsAlone);

/// Whether a bare name at that place binds to the output alias rather than to a column: `isColumn` tells whether a
/// FROM item has a column of that name, `isGroupedColumn` whether GROUP BY lists that column by itself.
bool bindsToAlias(DatabaseType type, Place place, bool isColumn, bool isGroupedColumn = false);

} // namespace QB::Tools::NameBinding
