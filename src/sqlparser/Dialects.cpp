/*
 * Maps the language code of a context to the allocator of that dialect's state and passes
 * ownership of the new state to the caller.
 */
#include "sqlparser/Dialects.h"

#include "sqlparser/DParserContext.h"
#include "sqlparser/mssql/DParserMSSQLState.h"
#include "sqlparser/mysql/DParserMySQLState.h"
#include "sqlparser/oracle/DParserOracleState.h"
#include "sqlparser/postgresql/DParserPostgreSQLState.h"
#include "sqlparser/sqlite/DParserSQLiteState.h"

namespace QB {

std::unique_ptr<DParserState> DParserAllocState(DParserContext* context, bool quotedIdentifiers)
{
    switch (context->language) {
    case DParserLangMySQL:
        return DParserMySQLAlloc(context);
    case DParserLangPostgreSQL:
        return DParserPostgreSQLAlloc(context);
    case DParserLangOracle:
        return DParserOracleAlloc(context);
    case DParserLangSQLite:
        return DParserSQLiteAlloc(context);
    // The quoted-identifier flag reaches this dialect alone; the other allocators get just the
    // context, so the flag changes nothing for them.
    case DParserLangMSSQL:
        return DParserMSSQLAlloc(context, quotedIdentifiers);
    default:
        return nullptr;
    }
}

} // namespace QB
