/*
 * Answers questions about a join from positions. SourceScopes lays the items of the FROM clause
 * out in a row, and the reach of a join is a range of that row, from begin up to but not including
 * end, with split as the first position of the right side. The functions get the scopes, look up
 * the reach of the join, and compare item positions with it. Those that deal with conditions also
 * read the ON chain, either as bound fields or as names that are resolved again through the
 * scopes.
 */
#include "core/tools/JoinQueries.h"

#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/ConditionEdits.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/SourceChain.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>

namespace QB::Tools {

using namespace Detail;

namespace {

// Brackets stand in the row of items beside the other sources, so the callers have to filter them
// out themselves.
bool isBracketSource(const SQLAbstractSourceComponent* source)
{
    return dynamic_cast<const SQLBracketedSourceNodeComponent*>(source) != nullptr;
}

// A null statement is passed on as a null root; the callers dereference the result without a
// check. They hold the pointer in a local variable because their `scopes` reference points into
// what it owns.
std::shared_ptr<const SourceScopes> scopesOf(const SQLSelectStmtComponent* statement)
{
    return SharedSourceScopes::of(statement ? statement->from.root.get() : nullptr);
}

SourceList relatedComponents(const SQLSelectStmtComponent* statement, const SQLJoinSourceNodeComponent* join)
{
    const auto shared = scopesOf(statement);
    const SourceScopes& scopes = *shared;
    const SourceScopes::Reach* reach = scopes.reachOf(join);
    if (!reach)
        return {};

    SourceList related(scopes.items().begin() + reach->begin, scopes.items().begin() + reach->end);
    // Only the left part is turned round, which puts the item nearest to the join first. With
    // begin 2, split 4 and end 5 the list holds positions 2, 3, 4 and becomes 3, 2, 4.
    std::reverse(related.begin(), related.begin() + (reach->split - reach->begin));
    // Being inside the range is not enough, so each item is also asked for with reaches(). A
    // bracket without an alias has no name that a condition could use.
    std::erase_if(related, [&](const SQLAbstractSourceComponent* item) {
        return !scopes.reaches(join, item) || (isBracketSource(item) && item->alias.empty());
    });
    return related;
}

/// The first value of an operand, which may be null, if that is a field.
SQLFieldColumnComponent* leadingFieldOf(const SQLConditionValueComponent* operand)
{
    return operand ? dynamic_cast<SQLFieldColumnComponent*>(operand->first()) : nullptr;
}

/// Whether the SQL writes the right operand of the operator as values of its own.
bool writesRightOperand(CompareOp op)
{
    // A pattern operand counts as not written as values, since its text ends up inside something
    // else; its field must then not be taken for a compared one.
    const RightOperand right = rightOperandOf(op);
    return right != RightOperand::None && right != RightOperand::BareText;
}

/// In the order of the text, those inside brackets included. A join of a type that takes no condition keeps its own
/// unwritten, and so has none.
std::vector<SQLCompareConditionComponent*> comparisonsOf(const SQLJoinSourceNodeComponent& join)
{
    std::vector<SQLCompareConditionComponent*> comparisons;
    if (!join.isConditionsAvailable())
        return comparisons;
    for (SQLAbstractConditionComponent* condition : conditionsOf(join.conditions.get())) {
        if (auto* comparison = dynamic_cast<SQLCompareConditionComponent*>(condition))
            comparisons.push_back(comparison);
    }
    return comparisons;
}

/// The bound field that leads an operand as the SQL writes it; without an item when there is none.
struct BoundField {
    SQLAbstractSourceComponent* item = nullptr;
    // A view into the field's own name, so a BoundField must not outlive the column or a change of
    // its name.
    std::string_view name;

    explicit BoundField(const SQLFieldColumnComponent* field)
    {
        if (field) {
            item = field->source;
            name = field->name;
        }
    }

    // Two ends are equal when they are the same item object, not merely items of the same table,
    // and the names match byte for byte. A self join therefore keeps its two sides apart.
    bool operator==(const BoundField&) const = default;
};

std::pair<BoundField, BoundField> boundFieldsOf(const SQLCompareConditionComponent& comparison)
{
    const bool writesRight = writesRightOperand(comparison.compareOp);
    return {BoundField(leadingFieldOf(comparison.left.get())),
            BoundField(writesRight ? leadingFieldOf(comparison.right.get()) : nullptr)};
}

/// One end of a comparison as a new reading of the SQL takes it: the item and the name of the field that leads the
/// operand, if any.
struct ReadEnd {
    SQLAbstractSourceComponent* item = nullptr;
    std::string field;
};

// A field column is resolved through the scopes rather than by its own `source`, while free text
// counts only when it is a single qualified name. The item may be null in either case, so the
// caller has to check it.
ReadEnd readEndOf(const SQLConditionValueComponent* operand, const SourceScopes& scopes, DatabaseType type)
{
    const SQLAbstractColumnComponent* first = operand ? operand->first() : nullptr;
    if (const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(first))
        return {scopes.itemOf(*field), field->name};
    const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(first);
    const TextNames::TextReading reading = TextNames::readNames(free ? free->expression : std::string(), type);
    if (reading.runs.size() != 1)
        return {};
    const TextNames::NameRun& run = reading.runs.front();
    // The name has to be the whole operand. A call, a star or a name without a qualifier does not
    // tell which item's field is meant, and gives an empty end.
    if (!run.standsAlone || run.isCall || run.endsInStar || run.qualifierCount() == 0)
        return {};
    // The qualifiers choose the item and the last part is the field: s.t.id looks for the item
    // meant by {s, t} and gives the field id.
    NamePath qualifiers;
    for (std::size_t part = 0; part < run.qualifierCount(); ++part)
        qualifiers.push_back(run.parts[part].name);
    return {scopes.itemMeantBy(qualifiers), run.parts.back().name};
}

} // namespace

SourceList obtainJoinConditionRelatedComponents(const QBComponentsListLayout* layout, int row)
{
    const QBComponentsListLayoutItem* item = layout ? layout->layoutItemAt(row) : nullptr;
    if (!item)
        return {};
    // The cast gives null for a row that holds something other than a join, and a null join ends
    // up with no reach and so an empty list.
    return relatedComponents(layout->statement(), dynamic_cast<SQLJoinSourceNodeComponent*>(item->component.get()));
}

SourceList obtainJoinConditionRelatedComponents(const QBEngine* engine, const SQLJoinSourceNodeComponent* join)
{
    return relatedComponents(obtainSelectStatement(engine), join);
}

void SQL::findNeighbouringItemSourceComponentOfJoinComponent(const QBEngine* engine,
                                                             const SQLJoinSourceNodeComponent* join,
                                                             SQLAbstractSourceComponent*& before,
                                                             SQLAbstractSourceComponent*& after)
{
    before = after = nullptr;
    const auto shared = scopesOf(obtainSelectStatement(engine));
    const SourceScopes& scopes = *shared;
    const SourceScopes::Reach* reach = scopes.reachOf(join);
    // The scan covers the whole row and not just the reach of the join. `before` is overwritten
    // until the split, so the last item ahead of it stays, and the first item from the split on
    // ends the loop. With items 0 to 3 and split 2, the results are 1 and 2.
    for (int position = 0; reach && !after && position < std::ssize(scopes.items()); ++position) {
        if (SQLAbstractSourceComponent* item = scopes.items()[position]; !isBracketSource(item))
            (position < reach->split ? before : after) = item;
    }
}

std::vector<SQL::ComparedFields> SQL::obtainComparedFields(const QBEngine* engine,
                                                           const SQLJoinSourceNodeComponent* join)
{
    std::vector<ComparedFields> found;
    const SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement || !join->isConditionsAvailable())
        return found;
    const DatabaseType type = engine->databaseType();
    const auto shared = SharedSourceScopes::of(statement->from.root.get(), type);
    const SourceScopes& scopes = *shared;
    // `condition` is what the caller gets back and `comparison` is what is read. They differ for
    // typed text, where the comparison belongs to a temporary reading.
    const auto add = [&](SQLAbstractConditionComponent* condition, const SQLCompareConditionComponent& comparison) {
        const ReadEnd left = readEndOf(comparison.left.get(), scopes, type);
        const ReadEnd right =
            writesRightOperand(comparison.compareOp) ? readEndOf(comparison.right.get(), scopes, type) : ReadEnd();
        // A comparison with a literal, or with a name that no item answers to, has an end without
        // an item and is left out.
        if (left.item && right.item)
            found.push_back({condition, left.item, left.field, right.item, right.field});
    };
    for (SQLAbstractConditionComponent* condition : conditionsOf(join->conditions.get())) {
        if (const auto* comparison = dynamic_cast<const SQLCompareConditionComponent*>(condition)) {
            add(condition, *comparison);
            continue;
        }
        // Only a condition that consists of one piece of free text is read again; one with several
        // values is passed over.
        const auto* custom = dynamic_cast<const SQLConditionValueComponent*>(condition);
        const auto* text = custom && custom->values.size() == 1
                               ? dynamic_cast<const SQLAnyExpressionColumnComponent*>(custom->first())
                               : nullptr;
        if (!text)
            continue;
        // The reading owns the parsed conditions and dies at the end of this round, so no pointer
        // to them may get into `found`. The entries hold the chain's own condition, items of the
        // clause and copies of the names. The text a.x = b.y AND a.z = b.w gives two entries with
        // the same condition.
        const ConditionSlot reading = readConditions(text->expression, type);
        for (const SQLAbstractConditionComponent* read : conditionsOf(reading.get())) {
            if (const auto* comparison = dynamic_cast<const SQLCompareConditionComponent*>(read))
                add(condition, *comparison);
        }
    }
    return found;
}

void SQL::findDisplayInfoOfJoinComponent(const QBEngine* engine, const SQLJoinSourceNodeComponent* join,
                                         SQLAbstractSourceComponent*& left, SQLAbstractSourceComponent*& right)
{
    left = right = nullptr;
    const auto shared = scopesOf(obtainSelectStatement(engine));
    const SourceScopes& scopes = *shared;
    const SourceScopes::Reach* reach = scopes.reachOf(join);
    if (!reach)
        return;

    // A comparison in the ON may name an item that the join does not reach, or one that cannot be
    // linked; neither can be an end of the link.
    const auto isSide = [&](const SQLAbstractSourceComponent* item) {
        return scopes.reaches(join, item) && isLinkable(item);
    };
    const auto isLeft = [&](const SQLAbstractSourceComponent* item) { return scopes.positionOf(item) < reach->split; };
    for (const ComparedFields& compared : obtainComparedFields(engine, join)) {
        SQLAbstractSourceComponent* one = compared.leftItem;
        SQLAbstractSourceComponent* other = compared.rightItem;
        // Both fields on one side of the join say nothing about what it connects, so the search
        // goes on to the next comparison. The ends are then put in the order of the clause: for
        // b.y = a.x with a before the split, left is a and right is b.
        if (isSide(one) && isSide(other) && isLeft(one) != isLeft(other)) {
            left = isLeft(one) ? one : other;
            right = isLeft(one) ? other : one;
            break;
        }
    }
    // Both ends are set together above, so testing one is enough. The neighbours may still leave
    // one of them null, when nothing stands on that side.
    if (!left)
        findNeighbouringItemSourceComponentOfJoinComponent(engine, join, left, right);
}

void SQL::findSameFieldNodeCompareCondition(const QBEngine* engine, const SQLCompareConditionComponent* comparison,
                                            std::vector<AbstractQueryComponent*>& result)
{
    // Cleared before any early return, so the caller never sees matches from an earlier call.
    result.clear();
    if (!comparison)
        return;
    const auto [one, other] = boundFieldsOf(*comparison);
    if (!one.item || !other.item)
        return;

    const auto shared = scopesOf(obtainSelectStatement(engine));
    const SourceScopes& scopes = *shared;
    for (SQLJoinSourceNodeComponent* join : scopes.joins()) {
        // The join goes in first, so that it precedes its matches, and is taken out again when
        // nothing followed it. If J1 has no match and J2 has the comparison c, the result is J2,
        // c.
        result.push_back(join);
        for (SQLCompareConditionComponent* candidate : comparisonsOf(*join)) {
            const auto [left, right] = boundFieldsOf(*candidate);
            // The fields match in either order, and the operator plays no part: a.x < b.y is found
            // for b.y = a.x.
            if ((left == one && right == other) || (left == other && right == one))
                result.push_back(candidate);
        }
        if (result.back() == join)
            result.pop_back();
    }
}

void SQL::checkItemComponentsSideOnJoinComponent(const SourceNode* root, const SourceNode* joinNode,
                                                 const SourceList& items, SourceList& left, SourceList& right)
{
    // `items` must not be the same list as `left` or `right`, since these are emptied before it is
    // read.
    left.clear();
    right.clear();
    const auto shared = SharedSourceScopes::of(root);
    const SourceScopes& scopes = *shared;
    const SourceScopes::Reach* reach = scopes.reachOf(joinAt(joinNode));
    if (!reach)
        return;

    // Items of later joins count as after this one, so the end is taken from the outermost join
    // around it, while the beginning stays its own. With a reach of 0 to 2, split 1, inside an
    // outermost one that ends at 3, the item at position 2 goes to the right.
    const SourceScopes::Reach* last = reach;
    while (last->outer)
        last = scopes.reachOf(last->outer);
    for (SQLAbstractSourceComponent* item : items) {
        const int position = scopes.positionOf(item);
        // Within each list the items keep the order in which they were passed in, not that of the
        // clause.
        if (position >= reach->begin && position < last->end)
            (position < reach->split ? left : right).push_back(item);
    }
}

} // namespace QB::Tools
