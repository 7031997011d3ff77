#include "core/bridge/QBQueryParser.h"

#include "core/base/Localized.h"
#include "core/model/SQLSelectStmtComponent.h"

namespace QB {

void QBQueryParser::parse(AbstractTopLevelQueryComponent* component, const std::string& sql, DatabaseType type,
                          const std::string& defaultSchema, ElementSet* changed, std::string* message, QBRange* range)
{
    if (isSQLDatabase(type))
        parse_SQL(dynamic_cast<SQLSelectStmtComponent*>(component), sql, type, defaultSchema, changed, message, range);
}

void QBQueryParser::parse_SQL(SQLSelectStmtComponent* statement, const std::string& sql, DatabaseType,
                              const std::string&, ElementSet* changed, std::string* message, QBRange*)
{
    if (message && !sql.empty())
        *message = Localized::MsgQBUnsupportSyntax.text();
    if (!statement)
        return;
    statement->clear();
    if (changed)
        changed->insert(AllTopLevelQueryComponentElements.begin(), AllTopLevelQueryComponentElements.end());
}

} // namespace QB
