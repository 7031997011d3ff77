/*
 * Applies long runs of random edits to one query and checks after each that exactly the expected
 * content is gone. An edit answers the ids that it should take away; the test compares them with
 * the ids present before and after. Row lists kept over many edits are also compared with newly
 * built ones, and a query without gaps must parse and be written again as the same text. The seed
 * alone drives the choices, so the seed and step in a failure's trace tell where to look.
 */
#include "core/bridge/QBQueryParser.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/Editing.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/JoinQueries.h"
#include "core/tools/Validation.h"

#include <climits>
#include <random>

namespace QB::Testing {
namespace {

using Id = QBInstanceIdPool::Id;
using Ids = std::set<Id>;

/// Edits a query at random, and knows what each edit may take away.
class RandomEdits : public Editing {
protected:
    // Gives 0 to limit - 1; limit must be above zero, as the remainder is undefined otherwise. The
    // standard fixes the output of mt19937 for a seed, which it does not do for the results of
    // std::uniform_int_distribution.
    int below(int limit) { return static_cast<int>(random() % limit); }

    template <class T>
    T* anyOf(const std::vector<T*>& list)
    {
        return list.empty() ? nullptr : list[below(static_cast<int>(list.size()))];
    }

    template <class T>
    std::vector<T*> sources()
    {
        return Tools::obtainItemSourceComponents<T>(statement()->from.root.get());
    }

    /// The columns, tables and conditions in these rows, ON conditions included.
    Ids contentOf(const Rows& list, int first = 0, int last = INT_MAX)
    {
        Ids ids;
        // The default last is INT_MAX, so it is cut to the last row before the loop counts up to
        // it.
        for (int row = first; row <= std::min(last, list.layout.rowCount() - 1); ++row) {
            // A join adds the ids of its ON conditions but not its own. Brackets and rows without
            // a component are left out too, so grouping and ungrouping should leave the set as it
            // was.
            if (auto* rowJoin = list.at<SQLJoinSourceNodeComponent>(row))
                ids.merge(contentOf(Rows(*engine(), rowJoin)));
            else if (list.at(row) && !list.at<SQLBracketedConditionComponent>(row) &&
                     !list.at<SQLBracketedSourceNodeComponent>(row))
                ids.insert(list.at(row)->instanceId());
        }
        return ids;
    }

    Ids content()
    {
        Ids ids;
        for (const Element element : {Select, From, Where})
            ids.merge(contentOf(rows(element)));
        return ids;
    }

    Rows::ComponentPtr newComponent(Element element, bool isCondition)
    {
        // The counter is not reset between seeds, so a new name never repeats an earlier one.
        const std::string name = "n" + std::to_string(++made);
        // One new component in eight is an empty bracket, except in Select, where the draw has no
        // effect.
        const bool isBracket = below(8) == 0;
        if (isCondition) {
            ConditionSlot slot = condition(name + " > 0");
            if (isBracket)
                slot = std::make_unique<SQLBracketedConditionComponent>();
            slot->logicOp = static_cast<LogicOp>(below(3) - 1);
            return slot;
        }
        if (element == Select)
            return expression(std::to_string(made));
        return isBracket ? Rows::ComponentPtr(std::make_unique<SQLBracketedSourceNodeComponent>()) : table(name);
    }

    /// One edit of the rows. Answers what it is meant to remove; nothing unless it is a removal.
    Ids editRows(Rows& list, Element element)
    {
        const int count = list.layout.rowCount();
        const int row = below(count);
        const bool isChain = list.layout.conditionRoot() != nullptr;
        // Up to 20 rows, a removal is one case in seven (6) against two for an insertion. Above 20
        // it is three in nine (6, 7 and 8), which keeps the list from growing without end.
        switch (below(count > 20 ? 9 : 7)) {
        case 0:
        case 1:
            list.insert(below(count + 1), newComponent(element, isChain),
                        std::make_unique<SQLJoinSourceNodeComponent>(below(2) ? JoinTypeComma : JoinTypeCross));
            return {};
        case 2:
            list.move(row, below(count + 1));
            return {};
        case 3:
            // Groups one to five rows, cut off at the last row.
            list.group({row, std::min(count - 1, row + below(5))}, below(2) ? -1 : below(count));
            return {};
        case 4:
        case 5:
            list.ungroup({row, row});
            return {};
        default:
            // On a join's row, the item after it is removed instead; removeRow works out which
            // join goes with an item.
            return removeRow(list, list.at<SQLJoinSourceNodeComponent>(row) ? row + 1 : row);
        }
    }

    Ids removeRow(Rows& list, int row)
    {
        const QBComponentsListLayoutItem* removed = list.layout.layoutItemAt(row);
        // The end row of a bracket points to its opening row through partner, so removing either
        // end counts from the opening one.
        int first = removed->partner ? list.layout.rowOfLayoutItem(removed->partner) : row;
        int last = first;
        // Takes in the deeper rows and then the end row that belongs to the first one. For a
        // bracket at row 2 with three rows inside, last goes from 2 to 6.
        while (last + 1 < list.layout.rowCount() &&
               (list.layout.layoutItemAt(last + 1)->level > removed->level ||
                list.layout.layoutItemAt(last + 1)->partner == list.layout.layoutItemAt(first)))
            ++last;

        // An item takes the join before it along, or the one after it if it comes first in its
        // list or bracket. Removing a from the starting query thus also takes both ON comparisons
        // of the INNER JOIN.
        if (first > 0 && list.at<SQLJoinSourceNodeComponent>(first - 1))
            --first;
        else if (last + 1 < list.layout.rowCount() && list.at<SQLJoinSourceNodeComponent>(last + 1))
            ++last;
        // The ids must be read before the removal, while the rows still have their components.
        const Ids ids = contentOf(list, first, last);
        list.remove({row});
        return ids;
    }

    Ids removeLink(SQLJoinSourceNodeComponent* target)
    {
        const Rows on(*engine(), target);
        auto* comparison = on.at<SQLCompareConditionComponent>(below(on.layout.rowCount()));
        // With a comparison, only that one may go and the rest of the ON must stay. If the drawn
        // row holds none, such as a bracket, the whole ON content is expected to go.
        Ids ids = comparison ? Ids{comparison->instanceId()} : contentOf(on);
        ids.insert(target->instanceId());
        Tools::SQL::removeJoins(engine(), this, {{target, comparison}});
        return ids;
    }

    Ids editSomething()
    {
        SQLJoinSourceNodeComponent* anyJoin = anyOf(sources<SQLJoinSourceNodeComponent>());
        const int choice = below(10);
        // Of ten choices, 0 edits Select, 1 and 2 Where, 3 to 5 From, 6 removes a link and 7 edits
        // an ON. The rest, and 6 or 7 without a fitting join, ask for a link between two tables.
        if (choice < 6) {
            const Element element = choice == 0 ? Select : choice < 3 ? Where : From;
            Rows& list = kept.at(element);
            // Other edits may have changed the query since this list was last used, so its layout
            // is rebuilt before any row is drawn from it.
            list.layout.rebuildLayoutItems();
            const Ids removed = editRows(list, element);
            expectFresh(list, rows(element));
            return removed;
        }
        if (choice == 6 && anyJoin)
            return removeLink(anyJoin);
        if (choice == 7 && anyJoin && anyJoin->isConditionsAvailable()) {
            Rows on(*engine(), anyJoin);
            // From has no effect on what is inserted here: a condition chain gets conditions
            // whatever the element.
            const Ids removed = editRows(on, From);
            expectFresh(on, Rows(*engine(), anyJoin));
            return removed;
        }
        const auto tables = sources<SQLIdentifierSourceComponent>();
        SQLIdentifierSourceComponent* one = anyOf(tables);
        const Ids strays = strayConditions();
        // Both draws may give the same table, or null once no table is left.
        Tools::SQL::makeJoinLinkIfNecessary(engine(), this, one, "x", anyOf(tables), "y");
        // A new link may not leave a condition on a join that cannot see its items; strays from
        // earlier edits are allowed.
        EXPECT_THAT(strayConditions(), testing::IsSubsetOf(strays));
        return {};
    }

    Ids strayConditions()
    {
        Ids ids;
        for (const auto* each : sources<SQLJoinSourceNodeComponent>()) {
            for (const auto* stray : Tools::Validation::invalidateJoinConditions(each, engine()))
                ids.insert(stray->instanceId());
        }
        return ids;
    }

    static void expectFresh(const Rows& edited, const Rows& fresh)
    {
        // A differing shape ends this function, so the loop compares rows only for lists of one
        // shape. It compares pointers: both lists must show the same objects, not just equal ones.
        ASSERT_EQ(edited.shape(), fresh.shape());
        for (int row = 0; row < fresh.layout.rowCount(); ++row)
            EXPECT_EQ(edited.at(row), fresh.at(row));
    }

    /// An ON comparison with the join that holds it and the two items that it names.
    struct Link {
        WeakRef<SQLJoinSourceNodeComponent> join;
        std::array<WeakRef<SQLAbstractSourceComponent>, 2> items;
    };

    std::map<Id, Link> links()
    {
        std::map<Id, Link> found;
        for (SQLJoinSourceNodeComponent* each : sources<SQLJoinSourceNodeComponent>()) {
            const Rows on(*engine(), each);
            for (int row = 0; row < on.layout.rowCount(); ++row) {
                if (const auto* comparison = on.at<SQLCompareConditionComponent>(row)) {
                    const auto source = [](auto& operand) {
                        // The cast is unchecked, so each ON comparison needs a field first on
                        // either side, as in the starting query.
                        return static_cast<SQLFieldColumnComponent*>(operand->first())->source;
                    };
                    found[comparison->instanceId()] = {each, {source(comparison->left), source(comparison->right)}};
                }
            }
        }
        return found;
    }

    bool couldHaveStayed(const Link& link)
    {
        const Tools::SourceList reach = Tools::obtainJoinConditionRelatedComponents(engine(), link.join);
        return std::ranges::all_of(link.items, [&](auto& each) { return std::ranges::count(reach, each.get()) > 0; });
    }

    bool isComplete()
    {
        // A gap in From, Where or an ON, an empty FROM, or a join that lacks the conditions it can
        // take makes the query incomplete; its text is then not parsed.
        const auto hasGap = [](const Rows& list) { return list.shape().find("(_") != std::string::npos; };
        return !hasGap(rows(From)) && !hasGap(rows(Where)) && statement()->from.root &&
               std::ranges::none_of(sources<SQLJoinSourceNodeComponent>(), [&](auto* each) {
                   return each->isConditionsAvailable() && (!each->hasConditions() || hasGap(Rows(*engine(), each)));
               });
    }

    std::mt19937 random;
    std::map<Element, Rows> kept;
    int made = 0;
};

TEST_P(RandomEdits, NothingIsLostAndTheQueryStaysReadable)
{
    constexpr int Seeds = 40;
    constexpr int EditsPerSeed = 40;
    int completeQueries = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        random.seed(seed);
        load("SELECT 1, 2 FROM a INNER JOIN b ON a.x = b.x OR a.y = b.y, t, (c LEFT JOIN d ON c.x = d.x), "
             "u RIGHT JOIN v ON u.x = v.x WHERE p = 1 OR (q = 2 AND r = 3)",
             seed % 2 ? DatabaseTypeSQLite : DatabaseTypeMySQL);
        // try_emplace keeps an entry that exists, so without this the lists of the previous seed
        // would stay in use.
        kept.clear();
        for (const Element element : {Select, From, Where})
            kept.try_emplace(element, *engine(), element);

        // After a failure no further edits run, for this seed or later ones.
        for (int step = 0; step < EditsPerSeed && !HasFailure(); ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + sql());
            const Ids before = content();
            const std::map<Id, Link> linksBefore = links();
            const Ids removed = editSomething();
            const Ids after = content();

            // Only content from before the edit is checked, in both directions: what was to go is
            // gone, and the rest is still there.
            for (const Id id : before) {
                EXPECT_TRUE(removed.contains(id) ? !after.contains(id) : after.contains(id)) << sql();
            }
            // A comparison that names a removed item stays, and Build warns about it.
            for (const auto& [id, link] : links()) {
                if (!link.items[0] || !link.items[1]) {
                    EXPECT_TRUE(Tools::Validation::hasInvalidComponents(engine(), this)) << sql();
                }
            }
            EXPECT_TRUE(isLeftDeep(statement()->from.root.get()));

            if (isComplete()) {
                ++completeQueries;
                SQLSelectStmtComponent parsed;
                std::string message;
                QBQueryParser::parse(&parsed, sql(), engine()->databaseType(), Schema, nullptr, &message, nullptr);
                EXPECT_EQ(message, "") << sql();
                EXPECT_EQ(folded(stringifyComponent(&parsed, engine()->databaseInfo(), Schema)), sql());
            }
        }
    }
    // Of the 1600 edits, more than 400 must leave a complete query, lest the parsing check pass by
    // hardly running.
    EXPECT_GT(completeQueries, Seeds * EditsPerSeed / 4);
}

QB_UNDER_BOTH_HOOKS(RandomEdits);

} // namespace
} // namespace QB::Testing
