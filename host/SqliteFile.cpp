/*
 * Reads a SQLite file for the builder: its tables, views, fields and foreign keys, and the rows of
 * a finished query. Calls may come from several threads, so Connections keeps one Connection for
 * each thread and hands out that of the caller. All statements go through Connection::run, which
 * opens the database on first use, passes rows to a callback and throws when anything fails. Only
 * createSample writes, through a connection of its own.
 */
#include "SqliteFile.h"

#include "catalog/Catalog.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVariant>

#include <map>
#include <mutex>
#include <ostream>

namespace QB::Host {

namespace {

// In LIKE a bare underscore matches any character. Escaped, it hides sqlite_sequence but keeps a
// table named sqliteXdata.
constexpr char ListTables[] = R"(
    SELECT name, type FROM sqlite_master
    WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\_%' ESCAPE '\'
    ORDER BY name COLLATE NOCASE)";

// table_xinfo also lists generated columns, which table_info leaves out; hidden = 1 marks the
// hidden columns of virtual tables. pk is 0 outside the primary key, and otherwise the position in
// it, counted from 1.
constexpr char ListFields[] = "SELECT name, pk FROM pragma_table_xinfo(?) WHERE hidden <> 1 ORDER BY cid";

// A key may spell its target in any letter case, and leaves out the field when that is the primary key.
constexpr char ListForeignKeys[] = R"(
    SELECT fk."from", parent.name, field.name
    FROM pragma_foreign_key_list(?) AS fk
    JOIN sqlite_master AS parent ON parent.type = 'table' AND parent.name = fk."table" COLLATE NOCASE
    JOIN pragma_table_info(parent.name) AS field
        ON field.name = fk."to" COLLATE NOCASE OR (fk."to" IS NULL AND field.pk = fk.seq + 1))";

// Prefers the database's own message and falls back on Qt's text when there is none. Does nothing
// when no error is set.
void check(const QSqlError& error)
{
    if (error.isValid())
        throw std::runtime_error((error.databaseText().isEmpty() ? error.text() : error.databaseText()).toStdString());
}

// Owns one named entry in Qt's list of connections. The name comes from the object's address, so
// it is unique among living objects, and the object must not be copied.
class Connection {
public:
    using RowHandler = std::function<void(const QSqlQuery&)>;

    // Only registers the connection; run() opens it. The default options make it read-only.
    explicit Connection(const QString& path, const QString& options = "QSQLITE_OPEN_READONLY")
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", _name);
        database.setDatabaseName(path);
        database.setConnectOptions(options);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { QSqlDatabase::removeDatabase(_name); }

    /// `onStart` is called before the first row, when the columns are known.
    void run(const QString& sql, const std::vector<std::string>& arguments = {}, const RowHandler& onRow = {},
             const RowHandler& onStart = {}) const
    {
        // With false, Qt returns the connection without opening it, so that a failure to open is
        // reported below.
        QSqlDatabase database = QSqlDatabase::database(_name, false);
        if (!database.isOpen() && !database.open())
            check(database.lastError());

        QSqlQuery query(database);
        // Lets Qt drop the rows already passed instead of caching them, which matters for large
        // results.
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            check(query.lastError());
        for (const std::string& argument : arguments)
            query.addBindValue(QString::fromStdString(argument));
        if (query.exec() && onStart)
            onStart(query);
        // A failed exec() leaves the query inactive, so the loop is skipped. next() also returns
        // false when reading breaks off midway; the check below tells both from a normal end.
        while (onRow && query.isActive() && query.next())
            onRow(query);
        check(query.lastError());
    }

private:
    const QString _name = QString::number(reinterpret_cast<quintptr>(this));
};

std::string textAt(const QSqlQuery& row, int column)
{
    return row.value(column).toString().toStdString();
}

} // namespace

/// A connection belongs to the thread that opened it; each is closed on its thread when that thread finishes, or
/// with the file for the thread that destroys it.
class SqliteFile::Connections {
public:
    explicit Connections(QString path) : _path(std::move(path)) {}
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // The handlers hold a pointer to this object, so they are disconnected before it goes. The
    // connections still open are then closed with the map.
    ~Connections()
    {
        const std::scoped_lock lock(_mutex);
        for (auto& [thread, open] : _open)
            QObject::disconnect(open.whenFinished);
    }

    // The lock covers only the lookup. The reference stays valid after it, since the connection is
    // on the heap and its entry is removed only when this same thread finishes or the whole object
    // is destroyed.
    const Connection& ofThisThread()
    {
        QThread* thread = QThread::currentThread();
        const std::scoped_lock lock(_mutex);
        Open& open = _open[thread];
        if (!open.connection) {
            open.connection = std::make_unique<Connection>(_path);
            // Without a context object the handler runs directly in the thread that emits
            // finished(), here the finishing thread itself, as closing its connection requires.
            open.whenFinished = QObject::connect(thread, &QThread::finished, [this, thread] { close(thread); });
        }
        return *open.connection;
    }

private:
    struct Open {
        std::unique_ptr<Connection> connection;
        QMetaObject::Connection whenFinished;
    };

    void close(QThread* thread)
    {
        const std::scoped_lock lock(_mutex);
        if (const auto found = _open.find(thread); found != _open.end()) {
            QObject::disconnect(found->second.whenFinished);
            _open.erase(found);
        }
    }

    const QString _path;
    // Guards _open, which threads change as they first read and as they finish.
    std::mutex _mutex;
    std::map<QThread*, Open> _open;
};

SqliteFile::SqliteFile(const QString& path)
    : _path(QFileInfo(path).absoluteFilePath()), _connections(std::make_unique<Connections>(_path))
{
    try {
        if (!QFileInfo(_path).isFile())
            throw std::runtime_error("no such file");
        // SQLite does not read a file until it is queried, so this query is what finds out a file
        // that is no database.
        _connections->ofThisThread().run("SELECT count(*) FROM sqlite_master");
    } catch (const std::runtime_error& error) {
        // Names the path as the user gave it, as in "shop.txt: no such file".
        throw std::runtime_error(path.toStdString() + ": " + error.what());
    }
}

// Defined here, where Connections is a complete type, as the unique_ptr needs to delete it.
SqliteFile::~SqliteFile() = default;

void SqliteFile::createSample(const QString& path)
{
    QFile script(":/host/sample.sql");
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("the sample database is missing from this program");

    // Empty options replace the read-only default, so that SQLite can create the file.
    const Connection connection(path, {});
    // Qt's SQLite driver runs one statement at a time. The script is cut wherever a semicolon ends
    // a line, so none may do so inside a statement.
    for (const QString& statement : QString::fromUtf8(script.readAll()).split(";\n", Qt::SkipEmptyParts))
        connection.run(statement);
}

// A null node stands for the root and gets the one schema; a schema gets its tables and views, and
// one of these its fields. Nodes of other types are left empty.
void SqliteFile::fillChildren(IQBIdentifierCandidateAccessor* accessor, QBIdentifierCandidate* node) const
{
    const auto add = [&](const std::string& name, IdentifierType type) {
        return addCandidate(accessor, node, name, type);
    };

    // Comes first, so that filling a node again does not double its children.
    accessor->removeAllChildIdentifier(node);
    if (!node) {
        add(Schema, IdentifierTypeSchema);
    } else if (accessor->getIdentifierType(node) == IdentifierTypeSchema) {
        _connections->ofThisThread().run(ListTables, {}, [&](const QSqlQuery& row) {
            add(textAt(row, 0), textAt(row, 1) == "view" ? IdentifierTypeView : IdentifierTypeTable);
        });
    } else if (isTableLike(accessor->getIdentifierType(node))) {
        _connections->ofThisThread().run(ListFields, {accessor->getIdentifierName(node)}, [&](const QSqlQuery& row) {
            accessor->setIdentifierInPrimaryKey(add(textAt(row, 0), IdentifierTypeField), row.value(1).toInt() > 0);
        });
    }
}

// Looks in both directions, since SQLite lists a key only with the table that declares it. For
// customers with orders among the others, the key orders.customer_id is found by the second
// search. A key of several fields gives one pair for each.
QBEngine::ForeignKeys SqliteFile::foreignKeys(const QBIdentifierObjectPath& table,
                                              const std::set<QBIdentifierObjectPath>& others) const
{
    QBEngine::ForeignKeys keys;
    const Connection& connection = _connections->ofThisThread();
    const auto addKeys = [&](const QBIdentifierObjectPath& from, const std::set<QBIdentifierObjectPath>& targets) {
        connection.run(ListForeignKeys, {from.object}, [&](const QSqlQuery& row) {
            // A key in SQLite stays within its database, so the target takes the schema of the
            // table that declares it.
            if (targets.contains({from.schema, textAt(row, 1)}))
                keys.insert(
                    {{from.schema, from.object, textAt(row, 0)}, {from.schema, textAt(row, 1), textAt(row, 2)}});
        });
    };

    addKeys(table, others);
    for (const QBIdentifierObjectPath& other : others)
        addKeys(other, {table});
    return keys;
}

// Writes a line of column names, then one line per row as it is read, with tabs between. A result
// without rows still gets its names; an error midway is thrown after the rows before it were
// written.
void SqliteFile::printRows(const std::string& sql, std::ostream& out) const
{
    const auto printLine = [&](const QSqlQuery& query, bool names) {
        const QSqlRecord record = query.record();
        for (int column = 0; column < record.count(); ++column) {
            out << (column > 0 ? "\t" : "");
            if (names)
                out << record.fieldName(column).toStdString();
            else
                out << (query.isNull(column) ? "NULL" : textAt(query, column));
        }
        out << '\n';
    };
    _connections->ofThisThread().run(
        QString::fromStdString(sql), {}, [&](const QSqlQuery& row) { printLine(row, false); },
        [&](const QSqlQuery& query) { printLine(query, true); });
}

} // namespace QB::Host
