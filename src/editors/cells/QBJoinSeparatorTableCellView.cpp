/*
 * Builds a divider that only shows: it asks for no protocols, so it has no buttons, alias or
 * connective. Its parts go straight into the base class's text layout, with the join's name as
 * caption, tooltip and accessible name.
 */
#include "editors/cells/QBJoinSeparatorTableCellView.h"

#include "controls/Conversions.h"
#include "controls/QBBaseView.h"
#include "controls/QBImageView.h"
#include "core/model/Components.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/cells/JoinPictures.h"

#include <QHBoxLayout>

namespace QB {

namespace {

constexpr int PictureSize = 16;

QWidget* makeLine()
{
    auto* line = new QBBaseView;
    line->useThemeBorderColor();
    line->setBorderEdge(QBBaseView::TopEdge);
    // Stretches sideways at a height of one pixel, so the top border is all that shows.
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setFixedHeight(1);
    return line;
}

} // namespace

QBJoinSeparatorTableCellView::QBJoinSeparatorTableCellView(SQLJoinSourceNodeComponent* join)
    : QBBaseTableCellView(join, 0)
{
    const QString name = ComponentTexts::typeOf(*join);
    auto* picture = new QBImageView(joinHeadingIcon(join->joinType));
    picture->setFixedSize(PictureSize, PictureSize);
    picture->setToolTip(plainToolTip(name));
    picture->setAccessibleName(name);

    // The caption is appended to the same layout as the widgets, so the order of these calls is
    // the order on screen.
    textLayout()->addWidget(makeLine());
    textLayout()->addWidget(picture);
    addCaption(name);
    textLayout()->addWidget(makeLine());
}

} // namespace QB
