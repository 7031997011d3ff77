#include "sqlparser/Dialects.h"

#include "sqlparser/DParserContext.h"
#include "sqlparser/mysql/DParserMySQLState.h"
#include "sqlparser/postgresql/DParserPostgreSQLState.h"
#include "sqlparser/sqlite/DParserSQLiteState.h"

namespace QB {

std::unique_ptr<DParserState> DParserAllocState(DParserContext* context, [[maybe_unused]] bool quotedIdentifiers)
{
    switch (context->language) {
    case DParserLangMySQL:
        return DParserMySQLAlloc(context);
    case DParserLangPostgreSQL:
        return DParserPostgreSQLAlloc(context);
    case DParserLangSQLite:
        return DParserSQLiteAlloc(context);
    default:
        return nullptr;
    }
}

} // namespace QB
