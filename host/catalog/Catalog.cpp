/*
 * Answers an engine's requests for schemas, tables, fields and foreign keys from lists held in
 * memory. `read` builds the tables from tab-separated text, and `serve` registers two lambdas that
 * hold a pointer to the catalogue. The engine's later calls end in `fill`, which lists one level
 * of the tree at a time, or in a scan of the foreign keys.
 */
#include "catalog/Catalog.h"

#include <algorithm>
#include <istream>
#include <set>

namespace QB::Host {

namespace {

void fill(const Catalog& catalog, IQBIdentifierCandidateAccessor* accessor, QBIdentifierCandidate* node)
{
    // The path decides the level: an empty one, as for a null node, lists schemas, {"main"} lists
    // the tables of main, and {"main", "orders"} the fields of orders.
    const NamePath path = node ? node->namePath() : NamePath();
    if (catalog.onFetch)
        catalog.onFetch(path);

    const auto add = [&](const std::string& name, IdentifierType type) {
        return addCandidate(accessor, node, name, type);
    };
    // Clearing first makes a repeated fetch replace the children instead of doubling them.
    accessor->removeAllChildIdentifier(node);
    std::set<std::string> schemas;
    for (const Catalog::Table& table : catalog.tables) {
        // Tables that share a schema give one child: the second `insert` fails, and an empty path
        // matches neither branch below.
        if (path.empty() && schemas.insert(table.schema).second) {
            add(table.schema, IdentifierTypeSchema);
        } else if (path == NamePath{table.schema}) {
            add(table.name, table.type);
        } else if (path == NamePath{table.schema, table.name}) {
            for (const std::string& field : table.fields)
                accessor->setIdentifierInPrimaryKey(add(field, IdentifierTypeField),
                                                    std::ranges::count(table.primaryKey, field) > 0);
        }
    }
}

std::vector<std::string> splitAtTabs(const std::string& line)
{
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Empty pieces are kept, so "a", tab, tab, "b" gives three names. There is at least one
        // piece even for an empty line, which `names.front()` in `read` relies on.
        names.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return names;
        start = tab + 1;
    }
}

} // namespace

QBIdentifierCandidate* addCandidate(IQBIdentifierCandidateAccessor* accessor, QBIdentifierCandidate* node,
                                    const std::string& name, IdentifierType type)
{
    QBIdentifierCandidate* child = accessor->createAndAddChildIdentifier(node);
    accessor->setIdentifierName(child, name);
    accessor->setIdentifierType(child, type);
    return child;
}

Catalog Catalog::read(std::istream& in, const std::string& schema)
{
    Catalog catalog;
    for (std::string line; std::getline(in, line);) {
        // `getline` leaves the carriage return of a CRLF line, which would otherwise end up in the
        // last name and keep a blank line from being empty.
        if (line.ends_with('\r'))
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> names = splitAtTabs(line);
        Table& table = catalog.tables.emplace_back(Table{.schema = schema, .name = std::move(names.front())});
        table.fields.assign(std::make_move_iterator(names.begin() + 1), std::make_move_iterator(names.end()));
    }
    return catalog;
}

void Catalog::serve(QBEngine& engine) const
{
    engine.registerIdentifierCandidateChildrenUpdater(
        [this](auto* accessor, auto* node) { fill(*this, accessor, node); });
    engine.registerForeignKeySearcher([this](const QBIdentifierObjectPath& table, const auto& others) {
        QBEngine::ForeignKeys found;
        for (const auto& key : foreignKeys) {
            const QBIdentifierObjectPath from{key.first.schema, key.first.object};
            const QBIdentifierObjectPath to{key.second.schema, key.second.object};
            // A key counts in either direction, but its other end has to be among `others`.
            if ((from == table && others.contains(to)) || (to == table && others.contains(from)))
                found.insert(key);
        }
        return found;
    });
}

} // namespace QB::Host
