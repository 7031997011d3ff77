/*
 * Turns a query component into a value that says what it refers to, and builds tree rows that
 * carry such a value. A picker compares the value of an edited component with those of its rows to
 * find the matching one, so both sides must fill the same members for the same target.
 */
#include "editors/pickers/QBColumnSelectionNode.h"

#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"

namespace QB {

using Identity = QBColumnSelectionNode::Identity;

namespace {

std::optional<Identity> identityOfField(const SQLFieldColumnComponent& field, const QBEngine* engine)
{
    if (field.aliasColumn)
        return Identity{.aliasColumn = field.aliasColumn};

    SQLAbstractSourceComponent* source = field.source;
    if (!source && !field.path.empty()) {
        // An unbound field is looked up by its path: for {s, t} the qualifiers are {s} and the
        // name is t. A path that leads nowhere gives no identity, so the field is not mistaken for
        // one without a source.
        source = Tools::findTargetIdentifierSourceNode(Tools::obtainFromSQLExpression(engine),
                                                       {field.path.begin(), field.path.end() - 1}, field.path.back(),
                                                       {}, false);
        if (!source)
            return {};
    }
    return Identity{.source = source, .field = field.isWildcard ? "" : field.name, .isWildcard = field.isWildcard};
}

} // namespace

std::optional<Identity> Identity::of(const AbstractQueryComponent* component, const QBEngine* engine)
{
    if (const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(component))
        return identityOfField(*field, engine);
    if (dynamic_cast<const SQLIdentifierSourceComponent*>(component))
        return Identity{.table = Tools::Identifier::findTargetIdentifierCandidate(component, engine, false).path};
    return {};
}

bool Identity::operator==(const Identity& other) const
{
    // References are compared by id, so neither component is dereferenced here.
    return source.id() == other.source.id() && aliasColumn.id() == other.aliasColumn.id() && field == other.field &&
           isWildcard == other.isWildcard && table == other.table;
}

QBColumnSelectionNode::QBColumnSelectionNode(const QString& name, const QIcon& image, std::optional<Identity> identity)
    : QBItemBasedOutlineViewItem(name, image), _identity(std::move(identity))
{
    setSelectable(_identity.has_value());
}

} // namespace QB
