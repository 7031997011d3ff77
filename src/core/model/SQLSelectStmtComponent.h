// One SELECT statement with its seven clauses.
#pragma once

#include "core/model/AbstractTopLevelQueryComponent.h"
#include "core/model/ClauseElements.h"

namespace QB::Component::SQL {

class SQLSelectStmtComponent final : public AbstractTopLevelQueryComponent {
public:
    ELEMSQLSelectColumnExpr select;
    ELEMSQLSourceExpr from;
    ELEMSQLConditionExpr where;
    ELEMSQLColumnExpr groupBy;
    ELEMSQLConditionExpr having;
    ELEMSQLColumnExpr orderBy;
    ELEMSQLLimitExpr limit;

    ELEMAbstractTopLevelQueryExpr* element(TopLevelQueryComponentElementEnum element) override;

    /// Destroys what the clauses hold and gives them what those of `other` hold, which is left empty.
    void takeClausesFrom(SQLSelectStmtComponent& other);

    /// Empties every clause.
    void clear();

    /// Whether the select list's modifier is a TOP that keeps the rows tied with the last, as in SQL Server.
    bool hasTopWithTies() const;
};

} // namespace QB::Component::SQL
