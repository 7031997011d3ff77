// One level of a FROM tree (the clause itself, or the inside of a bracket) as the list that its text shows, for
// editing. It takes the level out of its slot, and puts it back as a left-deep tree when it ends.
#pragma once

#include "core/model/ClauseElements.h"
#include "core/model/Enums.h"

#include <functional>

namespace QB::Tools::Detail {

class SourceChain {
public:
    struct Link {
        SourceSlot joinNode; ///< ties the item to what is before it; without children. The first link's is dropped.
        SourceSlot itemNode; ///< a leaf or a bracket

        SQLJoinSourceNodeComponent& join() const;
    };
    using Links = std::vector<Link>;

    /// Each has a join, the first one a spare comma, so that they can be put in any order.
    Links links;

    explicit SourceChain(SourceSlot& level);
    SourceChain(const SourceChain&) = delete;
    SourceChain& operator=(const SourceChain&) = delete;
    ~SourceChain();

    /// The link whose join or item this is; the end for any other component.
    Links::iterator find(const SQLAbstractSourceComponent* component);

    /// Replaces the links of a range by one, a bracket around them, which takes over the first one's join.
    static void bracket(Links& links, Links::iterator first, Links::iterator last);

    static SourceSlot makeJoinNode(JoinType type);

private:
    void append(SourceSlot joinNode, SourceSlot tree);

    SourceSlot& _level;
};

/// False for a null node.
bool isBracket(const SourceNode* node);

/// Makes every level left-deep, as `findLevel` needs it. A join that was the right operand of another one gets a
/// bracket, unless that other one is a comma.
void makeLeftDeep(SourceSlot& root);

/// The slot of the innermost level that holds both components; null when one of them is not in the tree.
SourceSlot* findLevel(SourceSlot& root, const SQLAbstractSourceComponent* one, const SQLAbstractSourceComponent* other);

enum class WalkStep { Enter, BetweenOperands, Leave };

/// Visits the nodes in the order of the text, in a loop. Only a join has the middle step.
void walkSourceTree(const SourceNode* root, const std::function<void(WalkStep, const SourceNode&)>& visit);

} // namespace QB::Tools::Detail
