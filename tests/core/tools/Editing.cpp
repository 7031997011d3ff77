/*
 * Sets up a query for the editing tests and gives them ways to look at the result. load builds a
 * new engine, serves it the catalogue, parses the SQL and then starts to record which clauses are
 * announced as modified. item and join look up parts of the FROM clause in the current statement,
 * so what they return belongs to that query and must not be used after the next load.
 */
#include "core/tools/Editing.h"

#include "core/model/SourceTree.h"

#include <utility>

namespace QB::Testing {

void Editing::load(const std::string& sql, DatabaseType type)
{
    _query = std::make_unique<Query>("", type, Schema);
    hooks.settle();
    catalog.serve(*engine());
    engine()->addRefreshIdentifierCandidateChildrenRequest(NamePath{Schema}, false);
    engine()->refreshRequestedIdentifierCandidateChildren(false);
    engine()->parseQuery(sql, [sql](bool succeeded, QBRange) { EXPECT_TRUE(succeeded) << sql; });
    hooks.settle();

    // Recording starts after everything from the load has settled, so the notices hold edits
    // alone. The listener belongs to the new engine and has to be registered on every load.
    _notices.clear();
    engine()->registerNotifyChangeListener(
        TopLevelQueryComponentElementModifiedNotification,
        [this](auto&, const PropertyMap* payload) { _notices.push_back(payload->at("elements[0]").intValue()); });
}

void Editing::checkRowEdits(const std::string& prefix, Element element, const std::vector<RowEdit>& edits)
{
    for (const RowEdit& edit : edits) {
        // The position of the case in the table comes from its address, so a failure names both
        // its number and its text.
        SCOPED_TRACE("case " + std::to_string(&edit - edits.data()) + ": " + edit.before);
        load(prefix + edit.before);
        Rows edited = rows(element);
        edit.edit(edited);
        EXPECT_EQ(clause(element), edit.after);
        // The layout that was edited in place must match one built afresh from the statement.
        EXPECT_EQ(edited.shape(), rows(element).shape());
        EXPECT_TRUE(isLeftDeep(statement()->from.root.get()));
    }
}

SQLAbstractSourceComponent* Editing::item(const std::string& name)
{
    for (SQLAbstractSourceComponent* source : flattenSourceNodeTree(statement()->from.root.get())) {
        if (nameOf(*source) == name)
            return source;
    }
    return nullptr;
}

SQLJoinSourceNodeComponent* Editing::join(int index)
{
    const Rows from = rows(From);
    for (int row = 0; row < from.layout.rowCount(); ++row) {
        // The index counts down on join rows alone, because the right side of && is not evaluated
        // for other rows. join(1) passes the first join and returns the second.
        if (auto* found = from.at<SQLJoinSourceNodeComponent>(row); found && index-- == 0)
            return found;
    }
    return nullptr;
}

std::vector<int> Editing::notices()
{
    // Notices that are still queued must arrive before the list is taken, or they would show up in
    // the next call.
    hooks.settle();
    return std::exchange(_notices, {});
}

std::string Editing::nameOf(const SQLAbstractSourceComponent& source)
{
    const auto* named = dynamic_cast<const SQLIdentifierSourceComponent*>(&source);
    // An alias hides the table name, so customers e is found as e and not as customers. A subquery
    // without an alias gives an empty name.
    return named && source.alias.empty() ? named->name : source.alias;
}

bool Editing::isLeftDeep(const SourceNode* root)
{
    if (!root)
        return true;
    // A chain grows to the left, so a join as the right child of another one breaks the shape.
    if (root->right && dynamic_cast<SQLJoinSourceNodeComponent*>(root->right->value.get()))
        return false;
    return isLeftDeep(root->left.get()) && isLeftDeep(root->right.get());
}

std::unique_ptr<SQLIdentifierSourceComponent> Editing::table(const std::string& name)
{
    return std::make_unique<SQLIdentifierSourceComponent>(NamePath{Schema}, name);
}

std::unique_ptr<SQLAnyExpressionColumnComponent> Editing::expression(const std::string& text)
{
    return std::make_unique<SQLAnyExpressionColumnComponent>(text);
}

std::unique_ptr<SQLFieldColumnComponent> Editing::allFields()
{
    auto star = std::make_unique<SQLFieldColumnComponent>();
    star->isWildcard = true;
    return star;
}

std::unique_ptr<SQLConditionValueComponent> Editing::condition(const std::string& text)
{
    return std::make_unique<SQLConditionValueComponent>(expression(text));
}

} // namespace QB::Testing
