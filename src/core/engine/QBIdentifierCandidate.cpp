/*
 * Searches a candidate's direct children, and follows the parent links to spell out its path.
 */
#include "core/engine/QBIdentifierCandidate.h"

#include <algorithm>

namespace QB {

QBIdentifierCandidate* QBIdentifierCandidate::childNamed(std::string_view childName) const
{
    const auto found = std::ranges::find(children, childName, &QBIdentifierCandidate::name);
    return found == children.end() ? nullptr : *found;
}

std::vector<std::string> QBIdentifierCandidate::childNames() const
{
    std::vector<std::string> names;
    names.reserve(children.size());
    for (const QBIdentifierCandidate* child : children)
        names.push_back(child->name);
    return names;
}

NamePath QBIdentifierCandidate::namePath() const
{
    NamePath path;
    // Stops at the node without a parent, so the root's name is left out and its own path is
    // empty. A field's path grows from {field} to {table, field}.
    for (const QBIdentifierCandidate* node = this; node->parent; node = node->parent)
        path.insert(path.begin(), node->name);
    return path;
}

} // namespace QB
