// qb-roundtrip DIALECT SCHEMA: reads each query into the model and writes it again.
//
// Queries come from standard input, each ended by a NUL. Each answer is "+" and the SQL or "-" and the message that
// refused it, ended by a NUL.
#include "core/base/Callback.h"
#include "core/engine/QBEngine_MAC.h"
#include "quoting/DialectNames.h"
#include "quoting/IdentifierQuoting.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace QB;
    const DatabaseType type = argc == 3 ? Host::databaseTypeNamed(argv[1]) : DatabaseTypeNone;
    if (type == DatabaseTypeNone) {
        std::cerr << "usage: qb-roundtrip mysql|mariadb|postgresql|oracle|sqlite|sqlserver SCHEMA\n";
        return 2;
    }

    std::string message;
    Callback::formatIdentifier = Host::formatIdentifier;
    Callback::showError = [&message](const std::string& text) { message = text; };
    QBEngine_MAC engine;
    engine.setDatabaseInfo(type, 0);
    engine.setCurrentSchema(argv[2]);

    std::ios::sync_with_stdio(false);
    for (std::string sql; std::getline(std::cin, sql, '\0');) {
        message.clear();
        engine.parseQuery(sql, {});
        std::cout << (message.empty() ? "+" + engine.buildQuery() : "-" + message) << '\0' << std::flush;
    }
    return std::cout ? 0 : 1;
}
