/*
 * Starts a real database server and gives it the shape of a catalogue without any rows. The
 * constructor makes the schemas first, then the tables and views in the catalogue's order, and
 * last points bare names at the current schema. The statements go through the Server member, whose
 * run() throws on an error, so an object that is constructed holds its whole catalogue.
 */
#include "system/ShopServer.h"

#include "quoting/IdentifierQuoting.h"

#include <set>

namespace QB::Testing {

namespace {

/// The catalogue knows no types; names and titles are text, and the rest are numbers.
std::string typeOfField(const std::string& name)
{
    return name == "name" || name == "city" || name == "title" ? "VARCHAR(40)" : "INTEGER";
}

} // namespace

ShopServer::ShopServer(DatabaseType type, const Catalog& catalog, const std::string& currentSchema)
    : _type(type), _server(type)
{
    const auto quoted = [type](const std::string& name) { return Host::formatIdentifier(name, type, 0); };
    std::set<std::string> schemas;
    for (const Catalog::Table& table : catalog.tables) {
        // insert() tells whether the name is new, so a schema that several tables share is made
        // once; a second ATTACH or CREATE SCHEMA of the same name would fail.
        if (schemas.insert(table.schema).second)
            makeSchema(table.schema);
    }
    for (const Catalog::Table& table : catalog.tables) {
        const std::string name = quoted(table.schema) + '.' + quoted(table.name);
        // A view shows the rows of a table of its own, which nothing else names.
        const std::string rows =
            table.type == IdentifierTypeView ? quoted(table.schema) + '.' + quoted(table.name + "_rows") : name;
        std::string columns;
        std::string fields;
        for (const std::string& field : table.fields) {
            columns += (columns.empty() ? "" : ", ") + quoted(field) + ' ' + typeOfField(field);
            fields += (fields.empty() ? "" : ", ") + quoted(field);
        }
        std::string key;
        for (const std::string& field : table.primaryKey)
            key += (key.empty() ? "" : ", ") + quoted(field);
        if (!key.empty())
            columns += ", PRIMARY KEY (" + key + ")";
        _server.run("CREATE TABLE " + rows + " (" + columns + ")");
        if (table.type == IdentifierTypeView)
            _server.run("CREATE VIEW " + name + " AS SELECT " + fields + " FROM " + rows);
    }
    // SQLite has no statement for this: it looks a bare name up in its databases in the order they
    // were attached, which here is the catalogue's order.
    if (type == DatabaseTypePostgreSQL)
        _server.run("SET search_path TO " + quoted(currentSchema));
    else if (type == DatabaseTypeMariaDB)
        _server.run("USE " + quoted(currentSchema));
}

void ShopServer::makeSchema(const std::string& schema)
{
    // A database is MariaDB's counterpart of a schema. Its binary collation compares text by
    // character code, so 'Ann' and 'ann' differ.
    const std::string name = Host::formatIdentifier(schema, _type, 0);
    if (_type == DatabaseTypeSQLite)
        _server.run("ATTACH DATABASE ':memory:' AS " + name);
    else if (_type == DatabaseTypePostgreSQL)
        _server.run("CREATE SCHEMA " + name);
    else
        _server.run("CREATE DATABASE IF NOT EXISTS " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_bin");
}

} // namespace QB::Testing
