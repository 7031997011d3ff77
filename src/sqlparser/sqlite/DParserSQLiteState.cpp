/*
 * Connects the SQLite grammar to its tokenizer and builds a description of the schema from the
 * grammar's actions. A table is opened first, columns and constraints are then added to it, and
 * closing it moves it to the finished tables. Column details go to the column added last, so the
 * order of calls decides where they land. Actions that need an open table do nothing without one.
 * Indexes with a table name of their own, triggers and views go straight into the state.
 */
#include "sqlparser/sqlite/DParserSQLiteState.h"

#include "sqlparser/Utilities.h"
#include "sqlparser/sqlite/SQLiteTokenizer.h"

#include <algorithm>

namespace QB {
namespace {

std::string nameOf(const DParserSQLiteState& state, DParserToken name, DParserToken second = {})
{
    // With two parts, as in `main.t`, the second names the object and the first is dropped.
    return DParserGetNameFromToken(state.context, second ? second : name);
}

SQLiteColumn* lastColumn(DParserSQLiteState& state)
{
    // The pointer is into the column vector, so it must not be kept across the addition of another
    // column.
    return state.currentTable && !state.currentTable->columns.empty() ? &state.currentTable->columns.back() : nullptr;
}

/// Empty when there is neither.
SQLiteIndexList listOrLastColumn(DParserSQLiteState& state, const SQLiteIndexList* list, bool isDescending = false)
{
    if (list)
        return *list;
    // A constraint written on a column has no list and means that column. The direction applies
    // only here, since entries of a list carry their own.
    const SQLiteColumn* column = lastColumn(state);
    return column ? SQLiteIndexList{{column->name, {}, isDescending}} : SQLiteIndexList{};
}

std::vector<std::string> namesOf(const SQLiteIndexList& list)
{
    std::vector<std::string> names;
    for (const SQLiteIndexColumn& column : list)
        names.push_back(column.name);
    return names;
}

} // namespace

DParserSQLiteState::DParserSQLiteState(DParserContext* context) : DParserState(context, DParserSQLiteGrammar) {}

DParserLexeme DParserSQLiteState::scan(const char* text, bool&) const
{
    return DParserSQLiteGetToken(text);
}

std::unique_ptr<DParserState> DParserSQLiteAlloc(DParserContext* context)
{
    return std::make_unique<DParserSQLiteState>(context);
}

void DParserSQLiteStartTable(DParserSQLiteState& state, DParserToken name, DParserToken second)
{
    // A table that was started but never ended is replaced and does not reach the finished tables.
    state.currentTable = SQLiteTable{.name = nameOf(state, name, second)};
}

void DParserSQLiteEndTable(DParserSQLiteState& state, int flags)
{
    if (!state.currentTable)
        return;
    // Only the WITHOUT ROWID bit is taken over; other bits in the argument are dropped.
    state.currentTable->flags |= flags & SQLiteWithoutRowid;
    state.tables.push_back(std::move(*state.currentTable));
    // A moved-from optional still holds a value. Without the reset, later actions would go on
    // adding to the emptied table.
    state.currentTable.reset();
}

void DParserSQLiteAddColumn(DParserSQLiteState& state, DParserToken name)
{
    if (state.currentTable)
        state.currentTable->columns.push_back({.name = nameOf(state, name)});
}

void DParserSQLiteAddColumnType(DParserSQLiteState& state, DParserToken type)
{
    if (SQLiteColumn* column = lastColumn(state))
        column->type = nameOf(state, type);
}

void DParserSQLiteAddDefaultValue(DParserSQLiteState& state, DParserToken value)
{
    if (SQLiteColumn* column = lastColumn(state))
        column->defaultValue = value.view();
}

void DParserSQLiteAddNotNull(DParserSQLiteState& state, int onConflict)
{
    // The conflict code itself is stored, not just the fact that the column has the constraint.
    if (SQLiteColumn* column = lastColumn(state))
        column->notNull = onConflict;
}

void DParserSQLiteAddCollateType(DParserSQLiteState& state, DParserToken collation)
{
    if (SQLiteColumn* column = lastColumn(state))
        column->collation = nameOf(state, collation);
}

void DParserSQLiteAddGenerated(DParserSQLiteState& state, DParserToken expression, DParserToken kind)
{
    if (SQLiteColumn* column = lastColumn(state)) {
        // The expression shares its field with the DEFAULT value, and a generated kind tells the
        // two apart. Without a written kind the column counts as VIRTUAL, which is also SQLite's
        // default.
        column->defaultValue = expression.view();
        column->generatedKind = kind ? nameOf(state, kind) : "VIRTUAL";
    }
}

void DParserSQLiteAddPrimaryKey(DParserSQLiteState& state, DParserToken name, const SQLiteIndexList* columns,
                                int onConflict, bool isAutoincrement, bool isDescending)
{
    // Built before the check for a table, which is harmless: without a table and a list the
    // columns come out empty.
    SQLiteIndex key{nameOf(state, name), {}, listOrLastColumn(state, columns, isDescending), onConflict};
    if (!state.currentTable || key.columns.empty())
        return;
    // A key over several columns marks each of them, so `PRIMARY KEY (a, b)` sets the flag on both
    // a and b. This has to come before the key is moved into the table.
    for (SQLiteColumn& column : state.currentTable->columns) {
        if (std::ranges::count(key.columns, column.name, &SQLiteIndexColumn::name) > 0) {
            column.isPrimaryKey = true;
            column.isAutoincrement = isAutoincrement;
        }
    }
    state.currentTable->primaryKey = std::move(key);
}

void DParserSQLiteAddCheckConstraint(DParserSQLiteState& state, DParserToken name, DParserToken expression)
{
    if (state.currentTable)
        state.currentTable->checks.push_back({nameOf(state, name), DParserGetStringFromToken(expression)});
}

void DParserSQLiteCreateForeignKey(DParserSQLiteState& state, DParserToken name, const SQLiteIndexList* columns,
                                   DParserToken table, const SQLiteIndexList* referenced, int actions)
{
    // Two actions are packed into one number, the one for DELETE in the low byte and the one for
    // UPDATE in the next. For example, 0x0201 gives 1 for DELETE and 2 for UPDATE. The shift binds
    // tighter than the mask.
    SQLiteForeignKey key{.name = nameOf(state, name),
                         .referencedTable = nameOf(state, table),
                         .columns = namesOf(listOrLastColumn(state, columns)),
                         .onDelete = actions & 0xff,
                         .onUpdate = actions >> 8 & 0xff};
    if (!state.currentTable || key.columns.empty())
        return;
    // Referenced columns are kept only if they pair up one to one with the key's own. They stay
    // empty when none were written, or when two columns refer to a list of three.
    if (referenced && referenced->size() == key.columns.size())
        key.referencedColumns = namesOf(*referenced);
    state.currentTable->foreignKeys.push_back(std::move(key));
}

void DParserSQLiteDeferForeignKey(DParserSQLiteState& state, bool isDeferred)
{
    // Applies to the foreign key added last, so it must be called after that key is created and
    // before the next one.
    if (state.currentTable && !state.currentTable->foreignKeys.empty())
        state.currentTable->foreignKeys.back().isDeferred = isDeferred;
}

SQLiteIndexList* DParserSQLiteIndexListAdd(DParserSQLiteState& state, SQLiteIndexList* list, DParserToken name,
                                           DParserToken collation, bool isDescending)
{
    // The first entry comes with a null list and creates one inside the state, which owns it. The
    // caller passes the returned pointer back in to add further entries.
    if (!list)
        list = &state.indexLists.emplace_back();
    list->push_back({nameOf(state, name), nameOf(state, collation), isDescending});
    return list;
}

void DParserSQLiteCreateIndex(DParserSQLiteState& state, DParserToken name, DParserToken second, DParserToken table,
                              const SQLiteIndexList* columns, int onConflict)
{
    SQLiteIndex index{nameOf(state, name, second), nameOf(state, table), listOrLastColumn(state, columns), onConflict};
    if (index.columns.empty())
        return;
    // An index with a table of its own stands alone. One without it is a constraint inside the
    // table being defined, and is dropped if no table is open.
    if (table)
        state.indexes.push_back(std::move(index));
    else if (state.currentTable)
        state.currentTable->indexes.push_back(std::move(index));
}

void DParserSQLiteCreateTrigger(DParserSQLiteState& state, DParserToken name, DParserToken second, int time, int event,
                                const SQLiteIndexList* columns, DParserToken table, bool isForEachRow,
                                DParserToken when, DParserToken body)
{
    // Without a column list the trigger's columns stay empty; unlike for keys and indexes, no
    // column is filled in.
    state.triggers.push_back({.name = nameOf(state, name, second),
                              .table = nameOf(state, table),
                              .event = event,
                              .time = time,
                              .isForEachRow = isForEachRow,
                              .when = DParserGetStringFromToken(when),
                              .columns = columns ? namesOf(*columns) : std::vector<std::string>{},
                              .body = DParserGetStringFromToken(body)});
}

void DParserSQLiteCreateView(DParserSQLiteState& state, DParserToken name, DParserToken second, DParserToken select)
{
    state.views.push_back({nameOf(state, name, second), DParserGetStringFromToken(select)});
}

} // namespace QB
