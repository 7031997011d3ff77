// Numbers the items of a FROM tree in the order of the text, and knows which of them each join can see and which of
// them a qualifier names. A picture of the moment: it must not outlive an item's removal.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"
#include "core/tools/SharedSourceScopes.h"

#include <unordered_map>

namespace QB::Tools::Detail {

using Tools::SharedSourceScopes;

class SourceScopes {
public:
    static constexpr int NoPosition = -1;

    /// The positions of the items around a join. A comma binds less tightly than any other join.
    struct Reach {
        int begin = 0; ///< its left side starts here, after the last comma of its level
        int split = 0; ///< its right operand starts here
        int end = 0;
        const SQLJoinSourceNodeComponent* outer = nullptr; ///< the next join, unless that is a comma
    };

    /// Names are compared as the server of that type compares them; with none, letter for letter.
    explicit SourceScopes(const SourceNode* root, DatabaseType type = DatabaseTypeNone);

    /// Every component but the joins; a bracket comes before its content.
    const std::vector<SQLAbstractSourceComponent*>& items() const { return _items; }

    /// Left to right.
    const std::vector<SQLJoinSourceNodeComponent*>& joins() const { return _joins; }

    int positionOf(const SQLAbstractSourceComponent* item) const;
    bool contains(const SQLAbstractSourceComponent* item) const { return positionOf(item) != NoPosition; }

    /// Null for a join that is not in the tree.
    const Reach* reachOf(const SQLAbstractSourceComponent* join) const;

    /// The position of the first item of the level that holds the join: of the bracket around it, or of the clause.
    int levelBeginOf(const SQLJoinSourceNodeComponent* join) const;

    /// Whether the join's ON condition may name the item.
    bool reaches(const SQLJoinSourceNodeComponent* join, const SQLAbstractSourceComponent* item) const;

    /// The same as the server of the type sees it: SQLite's ON may name any item of the clause, across commas and
    /// into brackets, but none outside the bracket that holds the join.
    bool sees(const SQLJoinSourceNodeComponent* join, const SQLAbstractSourceComponent* item) const;

    /// The item that a server would take these qualifiers for, or null. An alias hides a table's name.
    SQLAbstractSourceComponent* itemCalled(const NamePath& qualifiers) const;

    /// The same, or else a table of exactly that path whatever its alias.
    SQLAbstractSourceComponent* itemMeantBy(const NamePath& qualifiers) const;

    /// The item that the field is bound to, or else the one that its qualifiers mean. Null when its source is gone.
    SQLAbstractSourceComponent* itemOf(const SQLFieldColumnComponent& field) const;

    /// Whether SQLite fails to find the item by its name in the ON of `join`, or outside FROM when that is null. SQLite
    /// reads a bracket that holds a join, unless it comes first in its list without an alias, as a FROM of its own,
    /// and from outside that it finds no name that holds a dot.
    bool hidesName(const SQLAbstractSourceComponent* item, const SQLJoinSourceNodeComponent* join) const;
    /// The same for the name by which the SQL calls the field's item.
    bool hidesItemOf(const SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join) const;
    /// False when no name can be hidden so.
    bool mayHideNames() const { return _mayHideNames; }

    /// The conditions of the join that name an item which is gone or out of its reach. A qualifier that means no item
    /// is no reason: it may be right in a way that only the server knows.
    std::vector<SQLAbstractConditionComponent*> strayConditionsOf(const SQLJoinSourceNodeComponent* join) const;

private:
    DatabaseType _type;
    std::vector<SQLAbstractSourceComponent*> _items;
    std::vector<SQLJoinSourceNodeComponent*> _joins;
    std::unordered_map<const SQLAbstractSourceComponent*, int> _positions;
    std::unordered_map<const SQLAbstractSourceComponent*, Reach> _reaches;
    /// The positions that the innermost bracket around each join holds; none for a join outside brackets.
    std::unordered_map<const SQLAbstractSourceComponent*, std::pair<int, int>> _levels;

    struct Bracket {
        int begin = 0; ///< the position of its first item
        int end = 0;
        bool isOwnFrom = false; ///< read by SQLite as a FROM of its own

        bool holds(int position) const { return position >= begin && position < end; }
        bool holdsJoinOf(const Reach* reach) const { return reach && holds(reach->split); }
    };
    std::vector<Bracket> _brackets; ///< inner ones first
    bool _mayHideNames = false;
};

/// True for the items that can be linked: tables and subqueries.
bool isLinkable(const SQLAbstractSourceComponent* source);

} // namespace QB::Tools::Detail
