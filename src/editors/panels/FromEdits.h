// The edits of FROM that the FROM panel and the diagram have in common. They work on the current layer.

#pragma once

#include "core/base/QBRange.h"
#include "core/model/ComponentsFwd.h"

#include <functional>
#include <vector>

namespace QB {
class QBEngine;
}

namespace QB::FromEdits {

/// Runs `change` as one modification of FROM.
void modify(QBEngine& engine, const void* sender, const std::function<void()>& change);

/// The subquery for a SELECT statement, which may stand in one pair of brackets. Null for any other text, and
/// `message`, if given, then says why, and `place` where in the text ({-1, 0} when no one place does).
std::unique_ptr<SQLSubquerySourceComponent> parseSubquery(const QBEngine& engine, const std::string& text,
                                                          std::string* message = nullptr, QBRange* place = nullptr);

/// A subquery if the text is one, else an expression. Null for a blank text, and for one that begins as a SELECT
/// statement but is none that a subquery can hold: `message` and `place` then say why and where.
std::unique_ptr<SQLAbstractSourceComponent> makeSourceFromText(const QBEngine& engine, const std::string& text,
                                                               std::string* message = nullptr,
                                                               QBRange* place = nullptr);

/// Gives the expression that text, and learns from it whether it can take an alias, as the text of a query would.
void setExpressionText(const QBEngine& engine, SQLAnyExpressionSourceComponent& expression, const std::string& text);

/// Puts `replacement` in the place of `source`, with the same alias. A null one changes nothing.
void replaceSource(QBEngine& engine, const void* sender, SQLAbstractSourceComponent& source,
                   std::unique_ptr<SQLAbstractSourceComponent> replacement);

/// The subquery's statement as the user edits it.
std::string subqueryText(const QBEngine& engine, const SQLSubquerySourceComponent& subquery);

/// A text that is no SELECT statement that a subquery can hold is refused with the parser's message, and the subquery
/// stays as it was.
void setSubqueryText(QBEngine& engine, const void* sender, SQLSubquerySourceComponent& subquery,
                     const std::string& text);

/// Makes the subquery the current layer, unless it has ceased to be a source of the current one.
void openSubqueryLayer(QBEngine& engine, const void* sender, SQLSubquerySourceComponent& subquery);

/// Asks the host in the background for the fields of a table, or of each table inside a subquery in any depth, unless
/// they are known. Ignores other sources.
void fetchFields(QBEngine& engine, const SQLAbstractSourceComponent* source);
/// The same for each of the sources, in one request, so that their fields arrive as one walk.
void fetchFields(QBEngine& engine, const std::vector<const SQLAbstractSourceComponent*>& sources);

} // namespace QB::FromEdits
