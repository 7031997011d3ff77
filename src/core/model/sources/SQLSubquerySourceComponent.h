// A SELECT in FROM, which the user edits as a layer of its own.
#pragma once

#include "core/model/SQLSelectStmtComponent.h"
#include "core/model/sources/SQLAbstractSourceComponent.h"

namespace QB::Component::SQL {

class SQLSubquerySourceComponent final : public SQLAbstractSourceComponent {
public:
    std::unique_ptr<SQLSelectStmtComponent> statement; ///< null until it is parsed or first opened
};

} // namespace QB::Component::SQL
