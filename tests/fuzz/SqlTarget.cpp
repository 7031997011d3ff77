// Takes a text through parse, build and parse again in every dialect: what was accepted must be accepted again.

#include "core/base/Callback.h"
#include "core/bridge/QBQueryParser.h"
#include "core/model/SQLSelectStmtComponent.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "fuzz/Target.h"
#include "quoting/IdentifierQuoting.h"

#include <iostream>

using namespace QB;

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Callback::formatIdentifier = Host::formatIdentifier;
    const std::string text(data, data + size);
    const std::string schema = "shop";

    for (const DatabaseType type : {DatabaseTypeMySQL, DatabaseTypeMariaDB, DatabaseTypePostgreSQL, DatabaseTypeOracle,
                                    DatabaseTypeSQLite, DatabaseTypeSQLServer}) {
        // Each dialect starts with a new statement and an empty message, so nothing carries over
        // from the dialect before.
        SQLSelectStmtComponent statement;
        std::string message;
        QBQueryParser::parse(&statement, text, type, schema, nullptr, &message, nullptr);
        // A refused text ends the work for this dialect but not for the others. An empty text is
        // skipped too, even when it brings no message.
        if (!message.empty() || text.empty())
            continue;

        const std::string built = stringifyComponent(&statement, {type}, schema);
        // The message is empty at this point, so whatever it holds afterwards comes from this
        // second parse.
        QBQueryParser::parse(&statement, built, type, schema, nullptr, &message, nullptr);
        if (!message.empty()) {
            std::cerr << "Database type " << type << " accepts\n"
                      << text << "\nbut refuses its own output\n"
                      << built << '\n'
                      << message << '\n';
            // A plain return would count as a pass; the abort is what tells a fuzzer to report the
            // input.
            std::abort();
        }
    }
    return 0;
}
