// Finds what is incomplete in a statement of the query, by default the current layer's, or names something that is not
// there. For the main thread.
//
// Results are keyed by instance ids, so they may be kept. Checking again finds the same components until the user
// corrects them. A check that lets go of a reference whose target is gone announces its clause, with `sender`.
//
// What the panels mark and what Build warns about come from the same checks: a new kind of mark belongs in one of them.
#pragma once

#include "core/base/QBInstanceIdPool.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

#include <compare>
#include <map>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Validation {

/// Where an operand stands, whether or not there is one.
struct OperandPlace {
    enum Side {
        Left, ///< also a custom condition, and an empty bracket
        Right,
    };

    QBInstanceIdPool::Id condition = QBInstanceIdPool::NoId; ///< the link of the chain
    Side side = Left;

    auto operator<=>(const OperandPlace&) const = default;
};

using InvalidOperands = std::map<OperandPlace, InvalidReason>;
using InvalidOperandsByJoin = std::map<QBInstanceIdPool::Id, InvalidOperands>;
using InvalidComponents = std::map<QBInstanceIdPool::Id, InvalidReason>;

/// A statement of the query, and the layer that shows it: -1 for a subquery that the user has not opened, whose check
/// announces nothing. Each check below without one checks the current layer; the checks read the statement from here.
struct CheckedStatement {
    SQLSelectStmtComponent* statement = nullptr;
    int layer = -1;
    const SQLSelectStmtComponent* around = nullptr; ///< the statement in whose FROM it stands; none for the main query

    static CheckedStatement currentLayerOf(const QBEngine* engine);
};

/// Checks the chain at `head`, which belongs to WHERE, HAVING or (for an ON chain) FROM. A null `head` has no faults.
/// A field of HAVING that GROUP BY does not group is marked where the server refuses it.
InvalidOperands invalidateConditionComponents(ConditionSlot* head, TopLevelQueryComponentElementEnum element,
                                              QBEngine* engine, const void* sender);
InvalidOperands invalidateConditionComponents(const CheckedStatement& checked, ConditionSlot* head,
                                              TopLevelQueryComponentElementEnum element, QBEngine* engine,
                                              const void* sender);

/// The same for every ON chain that is printed, in one pass, and for each USING list that names a field which a side of
/// its join is known to lack. A join without faults has no entry.
InvalidOperandsByJoin invalidateOnConditions(QBEngine* engine, const void* sender);
InvalidOperandsByJoin invalidateOnConditions(const CheckedStatement& checked, QBEngine* engine, const void* sender);

/// Checks the field columns of the select list, GROUP BY or ORDER BY; empty for the other clauses. Also marks what the
/// server refuses there: a column number that counts to no column, grouping by an aggregate, a field that is not
/// grouped beside GROUP BY, an aggregate or HAVING, a star that cannot stand where it does or over no table, and sort
/// keys that DISTINCT (ON) does not take. The statement stands for the star that an empty select list is written as. A
/// table whose fields have not arrived marks none of its columns, so check again when they do.
InvalidComponents invalidateRefComponents(TopLevelQueryComponentElementEnum element, QBEngine* engine,
                                          const void* sender);
InvalidComponents invalidateRefComponents(const CheckedStatement& checked, TopLevelQueryComponentElementEnum element,
                                          QBEngine* engine, const void* sender);

/// The subqueries without an alias, the joins whose type is not chosen yet, those that wait for their condition, and
/// the empty brackets.
InvalidComponents invalidateSourceComponents(const QBEngine* engine);
InvalidComponents invalidateSourceComponents(const CheckedStatement& checked, const QBEngine* engine);

/// A component that is marked as a whole stands at its left side.
InvalidOperands asOperands(const InvalidComponents& components);

/// What the FROM clause marks: the components of `invalidateSourceComponents` and the operands of every ON chain.
/// `byJoin`, when given, gets those operands by join as well.
InvalidOperands invalidateFromComponents(QBEngine* engine, const void* sender, InvalidOperandsByJoin* byJoin = nullptr);
InvalidOperands invalidateFromComponents(const CheckedStatement& checked, QBEngine* engine, const void* sender,
                                         InvalidOperandsByJoin* byJoin = nullptr);

/// What the panel of a clause marks, whichever of the checks above finds it. LIMIT has no marks.
InvalidOperands invalidateClauseComponents(TopLevelQueryComponentElementEnum element, QBEngine* engine,
                                           const void* sender);
InvalidOperands invalidateClauseComponents(const CheckedStatement& checked, TopLevelQueryComponentElementEnum element,
                                           QBEngine* engine, const void* sender);

/// Every statement that the built query holds: the main query's, and those of the subqueries in each FROM, opened
/// or not, outside in.
std::vector<CheckedStatement> statementsOfQuery(const QBEngine* engine);

/// Whether Build warns: whether any clause of any statement of the query marks anything, also what the user has only
/// just added, what a panel holds back while the user types, and what stands in a layer that is not shown.
bool hasInvalidComponents(QBEngine* engine, const void* sender);

/// The conditions of a join that name an item which is gone or out of the join's reach. Changes nothing.
std::vector<SQLAbstractConditionComponent*> invalidateJoinConditions(const SQLJoinSourceNodeComponent* join,
                                                                     const QBEngine* engine);

} // namespace QB::Tools::Validation
