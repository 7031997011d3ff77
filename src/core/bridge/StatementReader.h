// Decides whether the model can hold a text, and fills a statement from it.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/QBRange.h"
#include "core/model/ComponentsFwd.h"

namespace QB::QBQueryParser_Private::SQL {

struct Outcome {
    std::string message; ///< why the text was refused; empty when it was read
    QBRange range;       ///< the place of the SELECT that was read, or of what refuses the text when that is known
};

/// Fills the empty `statement`. When the text is refused, some of it may have been filled.
/// A SELECT that `seesOuterSources` may name the fields of the query around it without a qualifier.
Outcome readStatement(const std::string& sql, DatabaseType type, const std::string& defaultSchema,
                      bool seesOuterSources, SQLSelectStmtComponent& statement);

} // namespace QB::QBQueryParser_Private::SQL
