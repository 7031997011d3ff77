/*
 * Derives the column names that a SELECT shows and stores them on the subqueries below a
 * statement, at any depth. The stored names are a baseline taken before an edit, so noting must
 * run before the select lists change.
 */
#include "core/model/sources/SQLSubquerySourceComponent.h"

#include "core/model/SourceTree.h"
#include "core/model/columns/SQLAnyExpressionColumnComponent.h"
#include "core/model/columns/SQLFieldColumnComponent.h"

namespace QB::Component::SQL {

std::vector<std::string> writtenColumnNames(const SQLSelectStmtComponent& statement)
{
    std::vector<std::string> names;
    for (const auto& column : statement.select.columns) {
        const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column.get());
        const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(column.get());
        std::string name = column->alias;
        if (name.empty() && field) {
            // A path of "a", "b" with the name "c" gives "a.b.c", or "a.b.*" for a wildcard.
            for (const std::string& qualifier : field->path)
                name += qualifier + ".";
            name += field->isWildcard ? "*" : field->name;
        } else if (name.empty() && free) {
            name = free->expression;
        }
        // Another kind of column without an alias adds an empty name, which keeps names and
        // columns at the same positions.
        names.push_back(std::move(name));
    }
    if (names.empty())
        names.emplace_back("*");
    return names;
}

void noteSubqueryColumnNames(SQLSelectStmtComponent& statement)
{
    // The list is its own queue: subqueries may nest deeper than the call stack would take.
    std::vector<SQLSelectStmtComponent*> pending{&statement};
    while (!pending.empty()) {
        const SQLSelectStmtComponent* next = pending.back();
        pending.pop_back();
        for (auto* subquery : Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(next->from.root.get())) {
            if (!subquery->statement)
                continue;
            // Names already noted stay, yet the subquery is still queued, since one nested in it
            // may be new.
            if (!subquery->namesBeforeEdits)
                subquery->namesBeforeEdits = writtenColumnNames(*subquery->statement);
            pending.push_back(subquery->statement.get());
        }
    }
}

} // namespace QB::Component::SQL
