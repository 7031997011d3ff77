/*
 * Edits go to copies of the nodes, each made at its first write, and reads prefer the copy, so an
 * updater sees its own changes at once. A null node stands for the root throughout. `publish` then
 * assigns the copies to the real nodes, whose addresses therefore stay the same.
 */
#include "core/engine/QBEngineIdentifierCandidateAccessor.h"

#include <algorithm>
#include <iterator>

namespace QB {

void QBEngineIdentifierCandidateAccessor::publish(NodeStore& store)
{
    // The store owns the new nodes before a published child list can point to them.
    std::ranges::move(_created, std::back_inserter(store));
    _created.clear();
    for (auto& [node, changed] : _drafts)
        *node = std::move(changed);
    _drafts.clear();
}

QBIdentifierCandidate* QBEngineIdentifierCandidateAccessor::createAndAddChildIdentifier(Node* parent)
{
    Node* child = _created.emplace_back(std::make_unique<Node>()).get();
    // Needs no draft, since the tree has no link to the new node before `publish`.
    child->parent = obtainNode(parent);
    draft(parent).children.push_back(child);
    return child;
}

void QBEngineIdentifierCandidateAccessor::removeAllChildIdentifier(Node* node)
{
    draft(node).children.clear();
}

bool QBEngineIdentifierCandidateAccessor::removeChildIdentifier(Node* parent, Node* child)
{
    // Drops only the link; the node itself is not destroyed.
    return std::erase(draft(parent).children, child) > 0;
}

int QBEngineIdentifierCandidateAccessor::numberOfChildIdentifiers(Node* node)
{
    return static_cast<int>(current(node).children.size());
}

QBIdentifierCandidate* QBEngineIdentifierCandidateAccessor::childIdentifierAt(Node* node, int index)
{
    return index >= 0 && index < numberOfChildIdentifiers(node) ? current(node).children[index] : nullptr;
}

QBIdentifierCandidate* QBEngineIdentifierCandidateAccessor::parentIdentifier(Node* node)
{
    Node* parent = current(node).parent;
    return parent == _root ? nullptr : parent;
}

QBIdentifierCandidate& QBEngineIdentifierCandidateAccessor::draft(Node* node)
{
    // `try_emplace` keeps a draft that is already there, so earlier edits are not overwritten.
    return _drafts.try_emplace(obtainNode(node), *obtainNode(node)).first->second;
}

const QBIdentifierCandidate& QBEngineIdentifierCandidateAccessor::current(Node* node) const
{
    const auto found = _drafts.find(obtainNode(node));
    return found == _drafts.end() ? *obtainNode(node) : found->second;
}

} // namespace QB
