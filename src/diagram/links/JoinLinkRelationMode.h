// What the join links of a diagram end on.
#pragma once

namespace QB {

enum JoinLinkRelationMode : int {
    JoinLinkRelationModeTable = 1, ///< one link per join, between the two items, with a picture of the join type
    JoinLinkRelationModeField = 2, ///< one link per comparison, between the two field rows
};

} // namespace QB
