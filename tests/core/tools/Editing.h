#pragma once

#include "support/Catalog.h"
#include "support/Hooks.h"
#include "support/Query.h"
#include "support/Rows.h"

#include <gmock/gmock.h>

namespace QB::Testing {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// The fixture of the tools: a query over the shop's catalogue, under either pair of hooks.
class Editing : public HookedTest {
public:
    using Element = TopLevelQueryComponentElementEnum;
    static constexpr Element Select = TopLevelQueryComponentElementSelect;
    static constexpr Element From = TopLevelQueryComponentElementFrom;
    static constexpr Element Where = TopLevelQueryComponentElementWhere;
    static constexpr Element GroupBy = TopLevelQueryComponentElementGroupBy;
    static constexpr Element Having = TopLevelQueryComponentElementHaving;
    static constexpr Element OrderBy = TopLevelQueryComponentElementOrderBy;
    static constexpr char Schema[] = "shop";

protected:
    struct RowEdit {
        const char* before;
        void (*edit)(Rows&);
        const char* after;
    };

    /// Starts a new engine, which knows the shop's tables and the fields of those in the outermost FROM.
    void load(const std::string& sql, DatabaseType type = DatabaseTypeSQLite);

    /// Loads `prefix` with each clause text in turn, and compares the clause after the edit.
    void checkRowEdits(const std::string& prefix, Element element, const std::vector<RowEdit>& edits);

    QBEngine* engine() { return &_query->engine; }
    SQLSelectStmtComponent* statement() { return &_query->statement(); }
    std::string sql() const { return _query->sql(); }
    std::string clause(Element element) const { return _query->clause(element); }
    Rows rows(Element element) { return _query->rows(element); }

    /// The FROM item with that alias or else table name, or null.
    SQLAbstractSourceComponent* item(const std::string& name);

    /// Counted from the left, commas included.
    SQLJoinSourceNodeComponent* join(int index);

    /// The clauses that were announced since the load or the last call.
    std::vector<int> notices();

    static std::string nameOf(const SQLAbstractSourceComponent& source);
    static bool isLeftDeep(const SourceNode* root);

    static std::unique_ptr<SQLIdentifierSourceComponent> table(const std::string& name);
    static std::unique_ptr<SQLAnyExpressionColumnComponent> expression(const std::string& text);
    /// The star of no source, as "All fields" is.
    static std::unique_ptr<SQLFieldColumnComponent> allFields();
    static std::unique_ptr<SQLConditionValueComponent> condition(const std::string& text);

    Catalog catalog = shopCatalog(Schema);

private:
    std::vector<int> _notices;
    std::unique_ptr<Query> _query;
};

} // namespace QB::Testing
