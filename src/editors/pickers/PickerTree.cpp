/*
 * Builds the tree of nodes that a picker offers, from the engine's select statement and its known
 * identifiers. For sources the top nodes are schemas with their tables below; for the other kinds
 * they are the sources of the FROM clause with their fields, after a row for all fields or the
 * aliases where the kind has them. A node that stands for something carries an Identity, while a
 * plain heading has none. On the way the tree also gathers the subqueries and the paths of
 * identifiers without children.
 */
#include "editors/pickers/PickerTree.h"

#include "controls/Conversions.h"
#include "controls/QBResources.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "editors/cells/ComponentTexts.h"

#include <algorithm>

namespace QB {

namespace {

using Node = QBColumnSelectionNode;
using Identity = Node::Identity;

QIcon icon(QB16x16IconType type)
{
    return QBResources::qb16x16IconWithType(type);
}

QIcon obtainIconForType(IdentifierType type)
{
    switch (type) {
    case IdentifierTypeSchema:
        return icon(QB16x16IconTypeSchema);
    case IdentifierTypeTable:
        return icon(QB16x16IconTypeTable);
    case IdentifierTypeView:
        return icon(QB16x16IconTypeView);
    case IdentifierTypeMaterializedView:
        return icon(QB16x16IconTypeMaterializedView);
    case IdentifierTypeField:
        return icon(QB16x16IconTypeColumn);
    // Other types get a null icon.
    default:
        return {};
    }
}

QString withStar(const QString& name)
{
    return name + " (*)";
}

// Good for a single use: build moves the tree out, which is why it can be called only on an
// rvalue. The engine and the contents are held by reference and have to outlive the builder.
class Builder {
public:
    Builder(const QBEngine& engine, const PickerContents& contents) : _engine(engine), _contents(contents) {}

    PickerTree build() &&
    {
        const SQLSelectStmtComponent* statement = Tools::obtainSelectStatement(&_engine);
        if (!statement || _contents.kind == PickerContents::Nothing)
            return {};

        if (_contents.kind == PickerContents::Sources) {
            addSchema(_engine.currentSchema());
            for (const std::string& schema : _contents.extraSchemaList)
                addSchema(schema);
            return std::move(_tree);
        }
        if (hasWildcards())
            add(withStar(localizedText("All fields")), icon(QB16x16IconTypeAllFields), Identity{.isWildcard = true});
        if (_contents.kind == PickerContents::OrderBy)
            addAliases(statement->select.columns);
        addItems(statement->from);
        return std::move(_tree);
    }

private:
    bool hasWildcards() const { return _contents.kind == PickerContents::SelectList; }

    bool isRelated(const SQLAbstractSourceComponent* source) const
    {
        // Without a list every source counts as related, but a list that is present and empty lets
        // none through.
        const auto& related = _contents.relatedComponents;
        return !related ||
               std::ranges::any_of(*related, [&](const auto& ref) { return ref.id() == source->instanceId(); });
    }

    Node& add(const QString& name, const QIcon& image, std::optional<Identity> identity = {})
    {
        // The node lives on the heap, so the returned reference stays valid while further nodes
        // are added.
        return static_cast<Node&>(*_tree.nodes.emplace_back(std::make_unique<Node>(name, image, std::move(identity))));
    }

    Node& addItem(SQLAbstractSourceComponent* source, const QString& name, const QIcon& image)
    {
        // In a select list the source itself can be picked as all of its fields, so its node
        // carries an identity. Elsewhere it is only a heading.
        if (!hasWildcards())
            return add(name, image);
        return add(withStar(name), image, Identity{.source = source, .isWildcard = true});
    }

    void addField(Node& item, SQLAbstractSourceComponent* source, const std::string& field) const
    {
        item.addChildItem(
            std::make_unique<Node>(toQString(field), _fieldIcon, Identity{.source = source, .field = field}));
    }

    void addAliases(const ColumnList& columns)
    {
        if (columns.empty())
            return;
        Node& group =
            add(QString("%1 (%2)").arg(localizedText("Alias"), localizedText("Columns")), icon(QB16x16IconTypeAlias));
        for (const auto& column : columns) {
            // The list may hold null columns, which are passed over.
            if (column && Tools::showsAlias(*column)) {
                group.addChildItem(std::make_unique<Node>(toQString(column->alias), _fieldIcon,
                                                          Identity{.aliasColumn = column.get()}));
            }
        }
    }

    void addItems(const ELEMSQLSourceExpr& from)
    {
        const bool showSchemaName = Tools::checkMultipleSchemaInvolved(&from);
        // All tables come before all subqueries, whatever their order in the clause.
        for (auto* table : Tools::obtainItemSourceComponents<SQLIdentifierSourceComponent>(from.root.get())) {
            if (isRelated(table))
                addIdentifierComponent(table, showSchemaName);
        }
        for (auto* subquery : Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(from.root.get())) {
            if (isRelated(subquery))
                addSubqueryComponent(subquery);
        }
    }

    void addIdentifierComponent(SQLIdentifierSourceComponent* table, bool showSchemaName)
    {
        const auto [candidate, path] = Tools::Identifier::findTargetIdentifierCandidate(table, &_engine, false);
        // A table that matches no known identifier is left out.
        if (!candidate)
            return;
        // The path is noted for loading, but the table still gets its node, for now without
        // fields.
        if (candidate->children.empty())
            _tree.unloadedCandidates.push_back(path);

        std::string name = table->alias.empty() ? candidate->name : table->alias;
        // For a table orders with alias o in schema shop, a select list shows "shop.o (*)" and the
        // other kinds just "o". Without the alias, the other kinds show "shop.orders".
        if (showSchemaName && (hasWildcards() || table->alias.empty()))
            name = candidate->parent->name + "." + name;
        Node& item = addItem(table, toQString(name), obtainIconForType(candidate->type));
        for (const QBIdentifierCandidate* field : candidate->children)
            addField(item, table, field->name);
    }

    void addSubqueryComponent(SQLSubquerySourceComponent* subquery)
    {
        // Recorded before the return below, so that a subquery without fields is known as well.
        _tree.subqueries.emplace_back(subquery);
        const std::vector<std::string> fields = Tools::obtainSubqueryFieldList(&_engine, subquery);
        // Without fields there is nothing to pick below the heading, except in a select list,
        // where the star can still be picked.
        if (fields.empty() && !hasWildcards())
            return;

        Node& item = addItem(subquery, ComponentTexts::aliasOf(*subquery), icon(QB16x16IconTypeQuery));
        for (const std::string& field : fields)
            addField(item, subquery, field);
    }

    void addSchema(const std::string& name)
    {
        const QBIdentifierCandidate* schema = _engine.identifierCandidateRootNode()->childNamed(name);
        if (!schema)
            return;
        // A schema without children is noted for loading and still shown as an empty heading.
        if (schema->children.empty())
            _tree.unloadedCandidates.push_back({name});

        Node& heading = add(toQString(name), obtainIconForType(schema->type));
        for (const QBIdentifierCandidate* table : schema->children) {
            // These tables are not yet sources of the statement, so the identity names them by
            // schema and table.
            heading.addChildItem(std::make_unique<Node>(toQString(table->name), obtainIconForType(table->type),
                                                        Identity{.table = {name, table->name}}));
        }
    }

    const QBEngine& _engine;
    const PickerContents& _contents;
    const QIcon _fieldIcon = obtainIconForType(IdentifierTypeField);
    PickerTree _tree;
};

} // namespace

PickerTree PickerTree::build(const QBEngine& engine, const PickerContents& contents)
{
    return Builder(engine, contents).build();
}

} // namespace QB
