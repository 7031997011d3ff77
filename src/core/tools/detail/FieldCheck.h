// Checks what the fields of one statement refer to, inside a modification.
//
// A reference whose target is gone is pointed at whatever has the target's name now. Failing that, it is dropped only
// if the field's own text shows the fault: the mark must not vanish at the next check.
#pragma once

#include "core/model/Enums.h"
#include "core/tools/NameBinding.h"
#include "core/tools/detail/StatementReading.h"

namespace QB::Tools::Detail {

using Fault = std::optional<InvalidReason>;

class FieldCheck {
public:
    /// `element` is the clause checked, whose place tells whether a bare name finds an alias of the select list.
    FieldCheck(std::shared_ptr<const StatementReading> reading,
               TopLevelQueryComponentElementEnum element = TopLevelQueryComponentElementSelect);
    /// Reads the statement for itself. `around` is the statement in whose FROM the statement stands as a subquery, if
    /// it is checked; right of an APPLY the subquery may name the items on its left.
    FieldCheck(const SQLSelectStmtComponent& statement, const QBEngine* engine,
               const SQLSelectStmtComponent* around = nullptr,
               TopLevelQueryComponentElementEnum element = TopLevelQueryComponentElementSelect);

    Fault checkField(SQLFieldColumnComponent& field);

    /// With a join, the field must also lie within what its ON can see on the server.
    Fault checkOperandField(SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join);

    /// A text kept as typed, which may call an item by a name that is gone, or name a field that two items have. In
    /// the ON of `join`, it must also find the items that it names.
    Fault checkText(const std::string& text, const SQLJoinSourceNodeComponent* join = nullptr) const;

    /// The names of a typed or kept text, checked as fields are: a qualified name against the fields of its item, and,
    /// with a place, a bare name against every item and output alias that it may bind to there. Only the fields that
    /// are known count against a name.
    Fault checkTextNames(const std::string& text, std::optional<NameBinding::Place> place) const;

    /// The item whose name, as the generator writes it, the server reads as `name`; null when none.
    const SQLAbstractSourceComponent* itemWrittenAs(const std::string& name) const;

    /// A name without qualifiers at the place, which must be a known field of some item or an output alias there.
    Fault checkBareName(const std::string& name, NameBinding::Place place) const;

    /// The USING list of the join, each of whose names must be a field of both its sides, as far as their fields are
    /// known.
    Fault checkUsingList(const SQLJoinSourceNodeComponent& join) const;

    /// A NATURAL join, which must still match the fields that it matched before the subqueries on its sides were
    /// edited, and find each of them once on each side, as far as the fields of its sides are known.
    Fault checkNaturalJoin(const SQLJoinSourceNodeComponent& join) const;

    /// A join that depends on its whole left side, after a comma of its level. SQLite binds the comma as tightly as a
    /// join, and so takes the items before it into the join, which the rows show without them.
    Fault checkCommaBefore(const SQLJoinSourceNodeComponent& join) const;

    bool hasChangedReferences() const { return _changed; }
    const SourceScopes& scopes() const { return _scopes; }
    const StatementReading& reading() const { return *_reading; }

private:
    /// What the field refers to, wherever it stands.
    Fault checkReference(SQLFieldColumnComponent& field);
    /// Whether the server finds the field's item from the ON of `join`, or from outside FROM when that is null.
    Fault checkPlace(const SQLFieldColumnComponent& field, const SQLJoinSourceNodeComponent* join) const;
    Fault checkAliasReference(SQLFieldColumnComponent& field);
    Fault checkLostSource(SQLFieldColumnComponent& field);
    Fault checkBound(const SQLFieldColumnComponent& field, const SQLAbstractSourceComponent& source) const;
    /// Whether the qualifiers are the name of two items alone, which the server cannot tell apart for the field; for a
    /// star the field is empty.
    bool namesTwoItems(const NamePath& qualifiers, const std::string& field) const;

    Fault checkQualifiers(const SQLFieldColumnComponent& field) const;

    /// Whether the item has a field of that name; none while that cannot be told.
    std::optional<bool> givesField(const SQLAbstractSourceComponent& item, const std::string& name) const;

    /// Whether the items at the positions from `begin` up to `end` are known to have no field of that name.
    bool lackField(int begin, int end, const std::string& name) const;
    /// How many items between the positions are known to have a field of the name; one where a join by names inside
    /// may have made one of them.
    int itemsGivingField(int begin, int end, const std::string& name) const;
    /// Whether a join by names finds the name on more than one item of a side, which the server refuses. A name that
    /// is not listed must be on both sides to be matched at all.
    bool matchesAmbiguously(const SourceScopes::Reach& reach, const std::string& name, bool isListed) const;

    /// Whether a name that the subquery gives, or gave before it was edited, and not both, may be one of the items'
    /// between the positions.
    bool mayMatchChangedName(const SQLSubquerySourceComponent& subquery, int begin, int end) const;

    /// Whether more than one item of the clause is known to have a field of that name, which is no select alias.
    /// Whether a bare name standing there names a field that two items have.
    bool isAmbiguous(const std::string& name, bool standsAlone) const;

    std::shared_ptr<const StatementReading> _reading;
    const QBEngine* _engine;
    TopLevelQueryComponentElementEnum _element;
    const ColumnList& _selectList;
    const std::unordered_set<const SQLAbstractColumnComponent*>& _aliasedColumns;
    const SourceScopes& _scopes;
    bool _changed = false;
};

} // namespace QB::Tools::Detail
