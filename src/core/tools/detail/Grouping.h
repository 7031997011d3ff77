// What GROUP BY groups, as the servers that take no other field beside it work that out: the fields that its entries
// name, by themselves, by a column's alias or number, or as the items of a typed list, ROLLUP, CUBE or GROUPING SETS;
// and in PostgreSQL every field of a table whose primary key they name.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"
#include "core/tools/detail/MergedColumns.h"

#include <functional>
#include <optional>
#include <unordered_set>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

class SourceScopes;

class Grouping {
public:
    /// The select-list column that a GROUP BY entry stands for by its alias or number, or null.
    using CountedColumn = std::function<const SQLAbstractColumnComponent*(const SQLAbstractColumnComponent&)>;

    /// A picture of the moment, as the scopes are.
    Grouping(const SQLSelectStmtComponent& statement, const SourceScopes& scopes, const QBEngine& engine,
             const CountedColumn& counted);

    /// Whether the field is grouped; a star, when every field that it stands for is.
    bool groups(const SQLFieldColumnComponent& field) const;

    /// Whether a typed column is grouped: as a whole, by an entry that counts to it, or by every field of this
    /// statement that it names outside an aggregate. A name that may be a field of more than one item, or of none that
    /// is known, counts as grouped.
    bool groupsText(const SQLAnyExpressionColumnComponent& column) const;

private:
    struct Name {
        const SQLAbstractSourceComponent* item; ///< null for qualifiers that mean no item, or none
        NamePath qualifiers;
        std::string name;
    };

    void addEntry(const SQLAbstractColumnComponent& entry);
    void addColumn(const SQLAbstractColumnComponent& column);
    void addText(const std::string& text);
    void addName(const NamePath& qualifiers, std::string name);

    bool isNamed(const SQLAbstractSourceComponent* item, const NamePath& qualifiers, const std::string& name) const;
    /// The one item of this statement whose known fields include the bare name, or null.
    const SQLAbstractSourceComponent* onlyItemWithField(const std::string& name) const;
    /// A bare star takes no column that a join by names leaves out.
    bool groupsAllFieldsOf(const SQLAbstractSourceComponent& item, bool throughBareStar = false) const;
    bool groupsKeyOf(const SQLAbstractSourceComponent& item) const;

    const SQLSelectStmtComponent& _statement;
    const SourceScopes& _scopes;
    const QBEngine& _engine;
    DatabaseType _type;
    MergedColumns _merged;
    std::vector<Name> _names;
    std::unordered_set<const SQLAbstractColumnComponent*> _columns; ///< of the select list, which entries count to
};

} // namespace QB::Tools::Detail
