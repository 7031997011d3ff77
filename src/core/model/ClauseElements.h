// The clauses of a statement. Each owns its components, and keeps its address for as long as its statement lives.
#pragma once

#include "core/model/QBBinaryTreeNode.h"
#include "core/model/columns/SQLAbstractColumnComponent.h"
#include "core/model/conditions/SQLAbstractConditionComponent.h"
#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB {

struct ELEMAbstractTopLevelQueryExpr {
    virtual ~ELEMAbstractTopLevelQueryExpr() = default;

protected:
    ELEMAbstractTopLevelQueryExpr() = default;
    ELEMAbstractTopLevelQueryExpr(ELEMAbstractTopLevelQueryExpr&&) = default;
    ELEMAbstractTopLevelQueryExpr& operator=(ELEMAbstractTopLevelQueryExpr&&) = default;
};

/// The select list.
struct ELEMSQLSelectColumnExpr final : ELEMAbstractTopLevelQueryExpr {
    std::string modifier;               ///< what stands right after SELECT, such as DISTINCT or TOP 10; one a line
    ColumnList columns;                 ///< none reads as a star
    bool implicitSourceBinding = false; ///< fields of a lone source are written without their qualifier
};

/// FROM.
struct ELEMSQLSourceExpr final : ELEMAbstractTopLevelQueryExpr {
    SourceSlot root; ///< null when the clause is empty
    /// What its items were called before they were renamed or removed, so that a text still calling them so is marked.
    std::vector<std::string> goneNames;
};

/// WHERE or HAVING.
struct ELEMSQLConditionExpr final : ELEMAbstractTopLevelQueryExpr {
    ConditionSlot conditions; ///< null when the clause is empty
};

/// GROUP BY or ORDER BY.
struct ELEMSQLColumnExpr final : ELEMAbstractTopLevelQueryExpr {
    ColumnList columns;
};

/// The row limit, however the dialect writes it.
struct ELEMSQLLimitExpr final : ELEMAbstractTopLevelQueryExpr {
    static constexpr int Absent = -1;

    int offset = Absent;
    int rowCount = Absent;
    bool isPercent = false;            ///< `rowCount` is a percentage, as in Oracle's FETCH
    std::string returnOption = "ONLY"; ///< or WITH TIES
};

} // namespace QB
