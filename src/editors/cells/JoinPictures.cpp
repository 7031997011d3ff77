/*
 * Looks up the picture of a join type in a table that is indexed by the enum's number.
 */
#include "editors/cells/JoinPictures.h"

#include "controls/QBResources.h"

#include <QIcon>

#include <array>

namespace QB {

namespace {

/// By the number of the join type.
constexpr std::array Pictures{
    QB42x42IconTypeJoinCustom, QB42x42IconTypeJoinComma, QB42x42IconTypeJoinInner,     QB42x42IconTypeJoinLeft,
    QB42x42IconTypeJoinRight,  QB42x42IconTypeJoinCross, QB42x42IconTypeJoinFullOuter,
};

} // namespace

QIcon joinTypeIcon(JoinType type)
{
    // A number past the end of the table makes at() throw std::out_of_range, so the pictures must
    // stay in step with the enum.
    return QBResources::qb42x42IconWithType(Pictures.at(type));
}

QIcon joinHeadingIcon(JoinType type)
{
    return joinTypeIcon(type == JoinTypeComma ? JoinTypeCross : type);
}

} // namespace QB
