// Descriptions of the tables, indexes, triggers and views that a SQLite text creates. What is absent is empty.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace QB {

enum SQLiteConflict {
    SQLiteConflictRollback = 1,
    SQLiteConflictAbort,
    SQLiteConflictFail,
    SQLiteConflictIgnore,
    SQLiteConflictReplace,
    SQLiteConflictDefault = 99,
};

enum SQLiteReferenceAction {
    SQLiteReferenceNoAction = 0,
    SQLiteReferenceRestrict = 6,
    SQLiteReferenceSetNull,
    SQLiteReferenceSetDefault,
    SQLiteReferenceCascade,
};

inline constexpr int SQLiteWithoutRowid = 0x20;

struct SQLiteColumn {
    std::string name;
    std::string defaultValue; ///< Of a generated column, its expression.
    std::string type;
    std::string generatedKind;
    std::string collation;
    int notNull = 0; ///< The `SQLiteConflict` of its NOT NULL constraint.
    bool isPrimaryKey = false;
    bool isAutoincrement = false;
};

struct SQLiteIndexColumn {
    std::string name;
    std::string collation;
    bool isDescending = false;
};
using SQLiteIndexList = std::vector<SQLiteIndexColumn>;

/// An index, a UNIQUE constraint or a primary key.
struct SQLiteIndex {
    std::string name;
    std::string table; ///< Empty for a table's own constraint.
    SQLiteIndexList columns;
    int onConflict = 0; ///< A `SQLiteConflict`; 0 for an index that is not unique.
};

struct SQLiteForeignKey {
    std::string name;
    std::string referencedTable;
    std::vector<std::string> columns;
    std::vector<std::string> referencedColumns; ///< As many as `columns`, or none.
    bool isDeferred = false;
    int onDelete = SQLiteReferenceNoAction;
    int onUpdate = SQLiteReferenceNoAction;
};

struct SQLiteCheck {
    std::string name;
    std::string expression;
};

struct SQLiteTable {
    std::string name;
    std::vector<SQLiteColumn> columns;
    std::optional<SQLiteIndex> primaryKey;
    std::vector<SQLiteForeignKey> foreignKeys;
    std::vector<SQLiteIndex> indexes;
    std::vector<SQLiteCheck> checks;
    int flags = 0;
};

struct SQLiteTrigger {
    enum Event { Delete, Update, Insert };
    enum Time { Before, After, InsteadOf };

    std::string name;
    std::string table;
    int event = Delete;
    int time = Before;
    bool isForEachRow = false;
    std::string when;
    std::vector<std::string> columns; ///< Those of UPDATE OF.
    std::string body;                 ///< From BEGIN to END.
};

struct SQLiteView {
    std::string name;
    std::string select;
};

} // namespace QB
