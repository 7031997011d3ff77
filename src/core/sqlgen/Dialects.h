// The generators of the single servers. QBQueryComponentStringifier::create picks one.
#pragma once

#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"

namespace QB {

// Gives the shared SQL writer the parts that differ by server. That writer produces a statement
// clause by clause and calls the row limit hook last, after ORDER BY; the Oracle class also
// replaces the form of an alias. The classes add no state, so one built from a DatabaseInfo is
// driven entirely through the base class. MariaDB derives from the MySQL class, which is therefore
// not final, while the MongoDB class stands outside the SQL branch and overrides write() itself.
class QBQueryComponentStringifier_MYSQL : public QBQueryComponentStringifier_SQL {
public:
    using QBQueryComponentStringifier_SQL::QBQueryComponentStringifier_SQL;

private:
    void stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent&, int indent, StringifyResult&) const override;
};

class QBQueryComponentStringifier_PGSQL final : public QBQueryComponentStringifier_SQL {
public:
    using QBQueryComponentStringifier_SQL::QBQueryComponentStringifier_SQL;

private:
    void stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent&, int indent, StringifyResult&) const override;
};

class QBQueryComponentStringifier_SQLITE final : public QBQueryComponentStringifier_SQL {
public:
    using QBQueryComponentStringifier_SQL::QBQueryComponentStringifier_SQL;

private:
    void stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent&, int indent, StringifyResult&) const override;
};

class QBQueryComponentStringifier_MSSQL final : public QBQueryComponentStringifier_SQL {
public:
    using QBQueryComponentStringifier_SQL::QBQueryComponentStringifier_SQL;

private:
    // SQL Server accepts OFFSET and FETCH only as a continuation of ORDER BY, so this depends on
    // being called after that clause.
    void stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent&, int indent, StringifyResult&) const override;
};

class QBQueryComponentStringifier_ORA final : public QBQueryComponentStringifier_SQL {
public:
    using QBQueryComponentStringifier_SQL::QBQueryComponentStringifier_SQL;

private:
    // Receives the alias already quoted. Oracle rejects AS in front of a table alias, and this one
    // hook serves both columns and sources.
    std::string appendAlias(const std::string& formattedAlias) const override;
    void stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent&, int indent, StringifyResult&) const override;
};

/// MariaDB writes what MySQL writes.
class QBQueryComponentStringifier_MARIADB final : public QBQueryComponentStringifier_MYSQL {
public:
    using QBQueryComponentStringifier_MYSQL::QBQueryComponentStringifier_MYSQL;
};

/// MongoDB has no SQL: its text is always empty.
class QBQueryComponentStringifier_MONGODB final : public QBQueryComponentStringifier {
public:
    explicit QBQueryComponentStringifier_MONGODB(const DatabaseInfo& info) : QBQueryComponentStringifier(info) {}

private:
    // create() still returns an object for MongoDB, so its callers get an empty text here, not a
    // null generator.
    void write(const AbstractQueryComponent*, int, StringifyResult&) override {}
};

} // namespace QB
