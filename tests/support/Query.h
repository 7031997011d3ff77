#pragma once

#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "support/Rows.h"

namespace QB::Testing {

/// The text with each run of white space as one blank.
std::string folded(std::string_view text);

/// An engine that has read a query. It needs the default thread hooks.
class Query {
public:
    explicit Query(const std::string& sql = {}, DatabaseType type = DatabaseTypeSQLite,
                   const std::string& schema = "shop");

    /// Reads another text into the current layer.
    void parse(const std::string& sql);

    /// Why the last text was refused; empty when it was read.
    const std::string& message() const { return _message; }

    /// The whole query, folded.
    std::string sql() const;

    /// One clause of the current layer without its keyword, folded. LIMIT keeps its words, which differ by dialect.
    std::string clause(TopLevelQueryComponentElementEnum element) const;

    /// The rows of one clause of the current layer, to edit it through.
    Rows rows(TopLevelQueryComponentElementEnum element) { return {engine, element}; }

    /// The statement of the current layer.
    SQLSelectStmtComponent& statement() const;

    QBEngine_MAC engine;

private:
    std::string _message;
};

} // namespace QB::Testing
