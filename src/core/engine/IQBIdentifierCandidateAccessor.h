// How the host's updater reads and changes the tree of candidates. A null node means the root.
// The accessor shows the updater its own changes at once; the nodes themselves show them after it has returned.
#pragma once

#include "core/engine/QBIdentifierCandidate.h"

namespace QB {

class IQBIdentifierCandidateAccessor {
public:
    using Node = QBIdentifierCandidate;

    virtual ~IQBIdentifierCandidateAccessor() = default;

    /// Appends a child without name or type.
    virtual Node* createAndAddChildIdentifier(Node* parent) = 0;
    virtual void removeAllChildIdentifier(Node* node) = 0;

    /// False when `child` is none of the parent's.
    virtual bool removeChildIdentifier(Node* parent, Node* child) = 0;
    virtual int numberOfChildIdentifiers(Node* node) = 0;

    /// Null for an index outside the children.
    virtual Node* childIdentifierAt(Node* node, int index) = 0;

    /// Null for a child of the root.
    virtual Node* parentIdentifier(Node* node) = 0;

    virtual void setIdentifierName(Node* node, std::string name) = 0;
    virtual void setIdentifierType(Node* node, IdentifierType type) = 0;
    virtual void setIdentifierContextData(Node* node, void* data) = 0;

    /// For a field of a table. PostgreSQL takes the other fields of a table beside a GROUP BY that groups its primary
    /// key, so a host that tells none has those fields marked as not grouped.
    virtual void setIdentifierInPrimaryKey(Node* node, bool inPrimaryKey) = 0;
    virtual std::string getIdentifierName(Node* node) = 0;
    virtual IdentifierType getIdentifierType(Node* node) = 0;
    virtual void* getIdentifierContextData(Node* node) = 0;
    virtual bool getIdentifierInPrimaryKey(Node* node) = 0;
};

} // namespace QB
