// The database objects that the host has listed, and the paths that name them.
#pragma once

#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

#include <compare>
#include <string_view>

namespace QB {

/// A database object that the user can pick: a schema, a table or view, or a field.
/// The nodes of an engine's tree live as long as the engine, also after a refresh has detached them. They change only
/// on the main thread, just before an "update ended" notice; other threads read them under the access mutex.
struct QBIdentifierCandidate {
    QBIdentifierCandidate* parent = nullptr;
    std::string name;
    IdentifierType type = IdentifierTypeNone;
    void* contextData = nullptr; ///< the host's; in a subquery's field list, the subquery
    bool inPrimaryKey = false;   ///< a field of its table's primary key, as far as the host tells
    std::vector<QBIdentifierCandidate*> children;

    /// The first child of exactly that name, or null.
    QBIdentifierCandidate* childNamed(std::string_view childName) const;

    std::vector<std::string> childNames() const;

    /// The names from below the root down to this node.
    NamePath namePath() const;
};

/// A table or view.
struct QBIdentifierObjectPath {
    std::string schema;
    std::string object;

    auto operator<=>(const QBIdentifierObjectPath&) const = default;
};

/// A field of a table or view.
struct QBIdentifierFieldPath {
    std::string schema;
    std::string object;
    std::string field;

    auto operator<=>(const QBIdentifierFieldPath&) const = default;
};

} // namespace QB
