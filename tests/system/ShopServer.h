// A real server that holds the tables and views of a made-up catalogue, empty, each in a schema of the catalogue's
// name and with the primary key it gives, so that a query written for the catalogue runs on it as it would on the
// host's server.
#pragma once

#include "support/Catalog.h"
#include "system/Server.h"

namespace QB::Testing {

class ShopServer {
public:
    /// SQLite, PostgreSQL or MariaDB. Names without a schema find their tables in `currentSchema`.
    ShopServer(DatabaseType type, const Catalog& catalog, const std::string& currentSchema);

    DatabaseType type() const { return _type; }

    /// As Server::refusal.
    std::string refusal(const std::string& sql) { return _server.refusal(sql); }

private:
    void makeSchema(const std::string& schema);

    DatabaseType _type;
    Server _server;
};

} // namespace QB::Testing
