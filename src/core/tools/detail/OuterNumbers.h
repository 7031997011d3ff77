// Keeps the column numbers of the statement around a subquery in step with an edit of the subquery's select list,
// where they count into a star that takes in the subquery's columns, or past such a star.
#pragma once

#include "core/base/WeakRef.h"
#include "core/tools/detail/FieldReferences.h"

#include <optional>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

/// Made around one modification of the select list of the current layer, inside it.
class OuterNumbers {
public:
    OuterNumbers(const QBEngine& engine, SQLSelectStmtComponent& statement);

    /// Numbers anew each number that counted to a column of the subquery or past them. One whose column is gone, or
    /// that can no longer be told, is tied to itself, which marks it. Answers the clauses of the statement around that
    /// changed.
    Elements finish();

    /// The layer that shows the statement around.
    int layer() const { return _layer; }

private:
    /// What a number counted to before the edit.
    struct Tie {
        WeakRef<SQLAnyExpressionColumnComponent> entry;
        std::optional<std::size_t> offset;          ///< of the number in the entry's text, when it holds more
        std::size_t length = 0;
        WeakRef<SQLAbstractColumnComponent> column; ///< of the subquery, when it counted to one
        int pastSubquery = -1;                      ///< how many columns after the subquery's it counted to
        TopLevelQueryComponentElementEnum element;
    };

    void tie(SQLAnyExpressionColumnComponent& entry, std::optional<std::size_t> offset, std::size_t length,
             int number, TopLevelQueryComponentElementEnum element);
    /// The number that the tie counts to now; none when it cannot be told.
    std::optional<int> numberOf(const Tie& tie) const;

    SQLSelectStmtComponent& _statement;
    int _layer = -1;
    std::optional<int> _start;  ///< the number before the subquery's first column, among those around
    int _knownBefore = 0;       ///< the numbers that are known to count before the subquery's columns
    bool _isGivenTwice = false; ///< a second star may give the subquery's columns, past which no number can be told
    std::optional<int> _count;  ///< of the subquery's columns, when each gives one
    std::vector<QBInstanceIdPool::Id> _columnsBefore;
    std::vector<Tie> _ties;
};

} // namespace QB::Tools::Detail
