// Binds the SQLite tokenizer and grammar to a context, and collects the descriptions of what its text creates.
#pragma once

#include "sqlparser/DParserGrammar.h"
#include "sqlparser/DParserState.h"
#include "sqlparser/sqlite/SQLiteDescriptions.h"

#include <list>
#include <memory>

namespace QB {

struct DParserSQLiteState final : DParserState {
    explicit DParserSQLiteState(DParserContext* context);

    DParserLexeme scan(const char* text, bool& inExecutableComment) const override;

    std::optional<SQLiteTable> currentTable; ///< While a CREATE TABLE is being read.
    std::vector<SQLiteTable> tables;
    std::vector<SQLiteIndex> indexes;
    std::vector<SQLiteTrigger> triggers;
    std::vector<SQLiteView> views;
    std::list<SQLiteIndexList> indexLists; ///< Owns the lists that the values of the grammar point to.
};

std::unique_ptr<DParserState> DParserSQLiteAlloc(DParserContext* context);

inline SQLiteIndexList* indexColumns(const DParserValue& value)
{
    return static_cast<SQLiteIndexList*>(value.record);
}

// Of `name.second`, the second is the object's name. What works on the current table or on its last column does nothing
// without one; a missing list of columns stands for that last column.

void DParserSQLiteStartTable(DParserSQLiteState& state, DParserToken name, DParserToken second);
void DParserSQLiteEndTable(DParserSQLiteState& state, int flags);
void DParserSQLiteAddColumn(DParserSQLiteState& state, DParserToken name);
void DParserSQLiteAddColumnType(DParserSQLiteState& state, DParserToken type);
void DParserSQLiteAddDefaultValue(DParserSQLiteState& state, DParserToken value);
void DParserSQLiteAddNotNull(DParserSQLiteState& state, int onConflict);
void DParserSQLiteAddCollateType(DParserSQLiteState& state, DParserToken collation);
void DParserSQLiteAddGenerated(DParserSQLiteState& state, DParserToken expression, DParserToken kind);
void DParserSQLiteAddPrimaryKey(DParserSQLiteState& state, DParserToken name, const SQLiteIndexList* columns,
                                int onConflict, bool isAutoincrement, bool isDescending);
void DParserSQLiteAddCheckConstraint(DParserSQLiteState& state, DParserToken name, DParserToken expression);
/// `actions` holds the action on delete in its low byte and the action on update in the next.
void DParserSQLiteCreateForeignKey(DParserSQLiteState& state, DParserToken name, const SQLiteIndexList* columns,
                                   DParserToken table, const SQLiteIndexList* referenced, int actions);
void DParserSQLiteDeferForeignKey(DParserSQLiteState& state, bool isDeferred);

SQLiteIndexList* DParserSQLiteIndexListAdd(DParserSQLiteState& state, SQLiteIndexList* list, DParserToken name,
                                           DParserToken collation, bool isDescending);
/// Without `table`, a UNIQUE constraint of the current table.
void DParserSQLiteCreateIndex(DParserSQLiteState& state, DParserToken name, DParserToken second, DParserToken table,
                              const SQLiteIndexList* columns, int onConflict);
void DParserSQLiteCreateTrigger(DParserSQLiteState& state, DParserToken name, DParserToken second, int time, int event,
                                const SQLiteIndexList* columns, DParserToken table, bool isForEachRow,
                                DParserToken when, DParserToken body);
void DParserSQLiteCreateView(DParserSQLiteState& state, DParserToken name, DParserToken second, DParserToken select);

} // namespace QB
