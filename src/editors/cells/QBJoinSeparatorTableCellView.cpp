#include "editors/cells/QBJoinSeparatorTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBBaseView.h"
#include "controls/QBImageView.h"
#include "controls/QBResources.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"

#include <QHBoxLayout>

namespace QB {

namespace {

constexpr int PictureSize = 16;

/// By join type. A comma shows as the cross join that it is.
constexpr std::array Pictures{
    QB42x42IconTypeJoinCustom, QB42x42IconTypeJoinCross, QB42x42IconTypeJoinInner,     QB42x42IconTypeJoinLeft,
    QB42x42IconTypeJoinRight,  QB42x42IconTypeJoinCross, QB42x42IconTypeJoinFullOuter,
};

QWidget* makeLine()
{
    auto* line = new QBBaseView;
    line->useThemeBorderColor();
    line->setBorderEdge(QBBaseView::TopEdge);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setFixedHeight(1);
    return line;
}

} // namespace

QBJoinSeparatorTableCellView::QBJoinSeparatorTableCellView(SQLJoinSourceNodeComponent* join)
    : QBBaseTableCellView(join, 0)
{
    const QString name = toQString(join->joinType == JoinTypeCustom ? join->operatorText
                                                                    : Tools::obtainJoinTypeDisplayText(join->joinType));
    auto* picture = new QBImageView(QBResources::qb42x42IconWithType(Pictures.at(join->joinType)));
    picture->setFixedSize(PictureSize, PictureSize);
    picture->setToolTip(plainToolTip(name));
    picture->setAccessibleName(name);

    textLayout()->addWidget(makeLine());
    textLayout()->addWidget(picture);
    addCaption(name);
    textLayout()->addWidget(makeLine());
}

} // namespace QB
