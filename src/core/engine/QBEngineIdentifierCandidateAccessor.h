// The accessor of one updater call. It works on drafts of the nodes, so that other threads can go on reading the tree
// until `publish` makes all changes at once.
#pragma once

#include "core/engine/IQBIdentifierCandidateAccessor.h"

#include <unordered_map>

namespace QB {

class QBEngineIdentifierCandidateAccessor final : public IQBIdentifierCandidateAccessor {
public:
    using NodeStore = std::vector<std::unique_ptr<Node>>;

    explicit QBEngineIdentifierCandidateAccessor(Node* root) : _root(root) {}

    /// Writes the drafts into the tree, and hands the new nodes to `store`.
    void publish(NodeStore& store);

    Node* obtainNode(Node* node) const { return node ? node : _root; }

    Node* createAndAddChildIdentifier(Node* parent) override;
    void removeAllChildIdentifier(Node* node) override;
    bool removeChildIdentifier(Node* parent, Node* child) override;
    int numberOfChildIdentifiers(Node* node) override;
    Node* childIdentifierAt(Node* node, int index) override;
    Node* parentIdentifier(Node* node) override;
    void setIdentifierName(Node* node, std::string name) override { draft(node).name = std::move(name); }
    void setIdentifierType(Node* node, IdentifierType type) override { draft(node).type = type; }
    void setIdentifierContextData(Node* node, void* data) override { draft(node).contextData = data; }
    void setIdentifierInPrimaryKey(Node* node, bool inPrimaryKey) override { draft(node).inPrimaryKey = inPrimaryKey; }
    std::string getIdentifierName(Node* node) override { return current(node).name; }
    IdentifierType getIdentifierType(Node* node) override { return current(node).type; }
    void* getIdentifierContextData(Node* node) override { return current(node).contextData; }
    bool getIdentifierInPrimaryKey(Node* node) override { return current(node).inPrimaryKey; }

private:
    Node& draft(Node* node);
    const Node& current(Node* node) const;

    Node* _root;
    NodeStore _created;
    std::unordered_map<Node*, Node> _drafts;
};

} // namespace QB
