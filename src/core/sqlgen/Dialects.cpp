/*
 * Writes the row limit of a SELECT in the syntax of each database, and the Oracle form of an
 * alias. Offset and row count can each be absent on their own, and the dialects differ in what
 * they demand then: some need a filler for the missing part, others just leave it out. Each clause
 * starts on a new line at the given indent.
 */
#include "core/sqlgen/Dialects.h"

#include "core/base/Strings.h"
#include "core/model/SQLSelectStmtComponent.h"

namespace QB {

namespace {

using std::to_string;

constexpr int Absent = ELEMSQLLimitExpr::Absent;

// The MySQL, SQLite and SQL Server writers fill in a missing part, so without this test they would
// print a clause for a statement that has no limit.
bool isUnlimited(const ELEMSQLLimitExpr& limit)
{
    return limit.offset == Absent && limit.rowCount == Absent;
}

// The line is left open at its end, so a caller can go on appending to it.
void writeLine(const std::string& text, int indent, StringifyResult& out)
{
    out.newLine(indent);
    out += text;
}

} // namespace

void QBQueryComponentStringifier_MYSQL::stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent& statement,
                                                                       int indent, StringifyResult& out) const
{
    const ELEMSQLLimitExpr& limit = statement.limit;
    if (isUnlimited(limit))
        return;
    writeLine("LIMIT ", indent, out);
    // MySQL takes the offset first: offset 20 with count 10 gives "LIMIT 20, 10".
    if (limit.offset != Absent)
        out += to_string(limit.offset) + ", ";
    // An offset cannot stand alone, so the greatest count stands for "all".
    out += limit.rowCount == Absent ? "18446744073709551615/* 2^64-1 */" : to_string(limit.rowCount);
}

void QBQueryComponentStringifier_PGSQL::stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent& statement,
                                                                       int indent, StringifyResult& out) const
{
    const ELEMSQLLimitExpr& limit = statement.limit;
    // PostgreSQL accepts either clause without the other, so no filler and no early return are
    // needed.
    if (limit.rowCount != Absent)
        writeLine("LIMIT " + to_string(limit.rowCount), indent, out);
    if (limit.offset != Absent)
        writeLine("OFFSET " + to_string(limit.offset), indent, out);
}

void QBQueryComponentStringifier_SQLITE::stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent& statement,
                                                                        int indent, StringifyResult& out) const
{
    const ELEMSQLLimitExpr& limit = statement.limit;
    if (isUnlimited(limit))
        return;
    // SQLite takes OFFSET only after a LIMIT, and a negative limit means no bound: offset 5 alone
    // gives "LIMIT -1", then "OFFSET 5".
    writeLine(limit.rowCount == Absent ? "LIMIT -1" : "LIMIT " + to_string(limit.rowCount), indent, out);
    if (limit.offset != Absent)
        writeLine("OFFSET " + to_string(limit.offset), indent, out);
}

void QBQueryComponentStringifier_MSSQL::stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent& statement,
                                                                       int indent, StringifyResult& out) const
{
    // OFFSET stands only after an ORDER BY. Without one the statement is marked: no order is written that the rows do
    // not show.
    const ELEMSQLLimitExpr& limit = statement.limit;
    if (isUnlimited(limit))
        return;
    // FETCH is valid only after OFFSET, so a count of 10 alone still gets "OFFSET 0 ROWS" before
    // "FETCH NEXT 10 ROWS ONLY".
    writeLine("OFFSET " + to_string(limit.offset == Absent ? 0 : limit.offset) + " ROWS", indent, out);
    if (limit.rowCount != Absent)
        writeLine("FETCH NEXT " + to_string(limit.rowCount) + " ROWS ONLY", indent, out);
}

// Oracle rejects AS before a table alias, so a blank alone separates the two.
std::string QBQueryComponentStringifier_ORA::appendAlias(const std::string& formattedAlias) const
{
    return " " + formattedAlias;
}

void QBQueryComponentStringifier_ORA::stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent& statement,
                                                                     int indent, StringifyResult& out) const
{
    const ELEMSQLLimitExpr& limit = statement.limit;
    if (isUnlimited(limit))
        return;
    const std::string option = Tools::String::convertToUpperStdString(limit.returnOption);
    if (limit.offset != Absent)
        writeLine("OFFSET " + to_string(limit.offset) + " ROWS", indent, out);
    if (limit.rowCount != Absent) {
        // FIRST and NEXT mean the same to Oracle; NEXT merely reads better after an offset. A
        // count of 5 in percent with the option "only" and no offset gives "FETCH FIRST 5 PERCENT
        // ROWS ONLY".
        writeLine(limit.offset == Absent ? "FETCH FIRST " : "FETCH NEXT ", indent, out);
        out += to_string(limit.rowCount) + (limit.isPercent ? " PERCENT" : "") + " ROWS " + option;
    }
}

} // namespace QB
