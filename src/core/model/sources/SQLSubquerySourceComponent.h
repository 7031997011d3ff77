// A SELECT in FROM, which the user edits as a layer of its own.
#pragma once

#include "core/model/SQLSelectStmtComponent.h"
#include "core/model/sources/SQLAbstractSourceComponent.h"

#include <optional>

namespace QB::Component::SQL {

class SQLSubquerySourceComponent final : public SQLAbstractSourceComponent {
public:
    std::unique_ptr<SQLSelectStmtComponent> statement; ///< null until it is parsed or first opened
    /// What its select list called its columns when the first edit since it was read began. A join by names to it
    /// may match other columns once they differ.
    std::optional<std::vector<std::string>> namesBeforeEdits;
};

/// What the select list calls its columns, as written: aliases, the names of fields, typed texts, and stars with their
/// qualifiers. An empty list is a star.
std::vector<std::string> writtenColumnNames(const SQLSelectStmtComponent& statement);

/// Notes the names of each subquery in the statement's FROM, and in theirs, that has none noted yet.
void noteSubqueryColumnNames(SQLSelectStmtComponent& statement);

} // namespace QB::Component::SQL
