// Keeps the column numbers of the statement around a subquery in step with an edit of the subquery's select list,
// where they count into a star that takes in the subquery's columns.
#pragma once

#include "core/base/WeakRef.h"
#include "core/tools/detail/FieldReferences.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

/// Made around one modification of the select list of the current layer, inside it.
class OuterNumbers {
public:
    OuterNumbers(const QBEngine& engine, SQLSelectStmtComponent& statement);

    /// Numbers anew each number that counted to a column of the subquery, or ties it to itself, which marks it, when
    /// that column is gone. Answers the clauses of the statement around that changed.
    Elements finish();

    /// The layer that shows the statement around.
    int layer() const { return _layer; }

private:
    struct Tie {
        WeakRef<SQLAnyExpressionColumnComponent> entry;
        WeakRef<SQLAbstractColumnComponent> column; ///< of the subquery
        TopLevelQueryComponentElementEnum element;
    };

    SQLSelectStmtComponent& _statement;
    int _layer = -1;
    int _columnsBeforeStar = 0; ///< of the select list around
    std::vector<QBInstanceIdPool::Id> _columnsBefore;
    std::vector<Tie> _ties;
};

} // namespace QB::Tools::Detail
