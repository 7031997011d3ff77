/*
 * Picks the generator for a server and keeps what all generators share: the schema rule, the
 * properties, the quoting of names and the last recorded result. Both printing methods hand the
 * component to the virtual write(), which the subclasses implement. Settings such as the current
 * schema must be in place before printing, because they are read while the text is written.
 */
#include "core/sqlgen/QBQueryComponentStringifier.h"

#include "core/base/Callback.h"
#include "core/model/Components.h"
#include "core/sqlgen/Dialects.h"

namespace QB {

std::unique_ptr<QBQueryComponentStringifier> QBQueryComponentStringifier::create(const DatabaseInfo& info)
{
    switch (info.dbType) {
    case DatabaseTypeMySQL:
        return std::make_unique<QBQueryComponentStringifier_MYSQL>(info);
    case DatabaseTypeMariaDB:
        return std::make_unique<QBQueryComponentStringifier_MARIADB>(info);
    case DatabaseTypePostgreSQL:
        return std::make_unique<QBQueryComponentStringifier_PGSQL>(info);
    case DatabaseTypeOracle:
        return std::make_unique<QBQueryComponentStringifier_ORA>(info);
    case DatabaseTypeSQLite:
        return std::make_unique<QBQueryComponentStringifier_SQLITE>(info);
    case DatabaseTypeSQLServer:
        return std::make_unique<QBQueryComponentStringifier_MSSQL>(info);
    case DatabaseTypeMongoDB:
        return std::make_unique<QBQueryComponentStringifier_MONGODB>(info);
    case DatabaseTypeNone:
        break;
    }
    // Reached for DatabaseTypeNone and for a value outside the enumeration, so callers must test
    // the pointer.
    return nullptr;
}

std::span<const std::string> QBQueryComponentStringifier::writtenPath(const SQLFieldColumnComponent& field) const
{
    return writtenFieldPath(field.path);
}

// A single qualifier is kept even if it equals the current schema, since in front of a field it
// may be a table. With schema `s`, `s.t.f` becomes `t.f`, but `s.f` stays.
std::span<const std::string> QBQueryComponentStringifier::writtenFieldPath(std::span<const std::string> path) const
{
    return writtenPath(path, path.size() > 1);
}

// Here the path stands before a table name, so one entry alone can be the schema; a longer path is
// written whole.
std::span<const std::string> QBQueryComponentStringifier::writtenPath(const SQLIdentifierSourceComponent& table) const
{
    return writtenPath(table.path, table.path.size() == 1 && _databaseInfo.dbType != DatabaseTypeSQLServer);
}

// Both callers test the size first, which keeps front() away from an empty path. The result is a
// view into the caller's path and must not outlive it.
std::span<const std::string> QBQueryComponentStringifier::writtenPath(std::span<const std::string> path,
                                                                      bool mayOmitSchema) const
{
    return mayOmitSchema && _omitsCurrentSchema && path.front() == _currentSchema ? path.subspan(1) : path;
}

void QBQueryComponentStringifier::addProperty(const std::string& key, const QBVariant& value)
{
    _properties.try_emplace(key, value);
}

const QBVariant* QBQueryComponentStringifier::property(const std::string& key) const
{
    const auto found = _properties.find(key);
    return found == _properties.end() ? nullptr : &found->second;
}

std::string QBQueryComponentStringifier::stringify(const AbstractQueryComponent* component)
{
    // A fresh result drops the ranges of the previous text. It stays in the member after the
    // return because componentRanges() reads it.
    _result = StringifyResult(StringifyResult::Places::Recorded);
    write(component, 0, _result);
    return _result.text();
}

std::string QBQueryComponentStringifier::stringifyText(const AbstractQueryComponent* component)
{
    // Being local, this leaves the ranges of the last stringify() untouched.
    StringifyResult result;
    write(component, 0, result);
    return std::move(result).text();
}

std::string QBQueryComponentStringifier::formatIdentifier(const std::string& name) const
{
    return name.empty() ? name : Callback::formatIdentifier(name, _databaseInfo.dbType, _databaseInfo.dbVersion);
}

bool QBQueryComponentStringifier::writesFieldsBare(const SQLSelectStmtComponent&) const
{
    return false;
}

bool writesFieldsBare(const SQLSelectStmtComponent& statement, const DatabaseInfo& info)
{
    const auto generator = QBQueryComponentStringifier::create(info);
    return generator && generator->writesFieldsBare(statement);
}

std::string stringifyComponent(const AbstractQueryComponent* component, const DatabaseInfo& info,
                               const std::string& currentSchema, const SQLSelectStmtComponent* outermost)
{
    const auto generator = QBQueryComponentStringifier::create(info);
    if (!generator)
        return {};
    // This alone shortens nothing: omission starts switched off, so a table printed by itself
    // keeps its schema, and a statement decides for its own text.
    generator->setCurrentSchema(currentSchema);
    generator->setOutermostStatement(outermost);
    return generator->stringifyText(component);
}

} // namespace QB
