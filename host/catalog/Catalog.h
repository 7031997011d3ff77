// The tables of a database and their fields, known beforehand, which an engine lists through the hooks that a host
// gives it. No Qt, so that qb-roundtrip and the tests of the core can serve one too.
#pragma once

#include "core/engine/QBEngine.h"

#include <iosfwd>

namespace QB::Host {

struct Catalog {
    struct Table {
        std::string schema;
        std::string name;
        std::vector<std::string> fields;
        IdentifierType type = IdentifierTypeTable;
        std::vector<std::string> primaryKey = {};
    };

    std::vector<Table> tables;
    QBEngine::ForeignKeys foreignKeys;

    /// Called at the start of each fetch, on its thread, with the path of the node.
    std::function<void(const NamePath&)> onFetch;

    /// One table a line: its name, then its fields, split by tabs. Each table belongs to `schema`; blank lines are
    /// skipped.
    static Catalog read(std::istream& in, const std::string& schema);

    /// Registers an updater and a foreign-key searcher that read this catalogue, which must outlive the engine.
    void serve(QBEngine& engine) const;
};

/// Gives `node` a new child of that name and type, as an updater does, and answers it.
QBIdentifierCandidate* addCandidate(IQBIdentifierCandidateAccessor* accessor, QBIdentifierCandidate* node,
                                    const std::string& name, IdentifierType type);

} // namespace QB::Host
