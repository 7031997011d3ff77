/*
 * Stacks two views in a splitter, the SQL in a scrolling label in the first and the field list in
 * the second. Whether the body is a subquery is told by the edit button, which is made in the
 * constructor or not at all; colours, title and the space kept free in the band follow from it.
 * The label's height depends on its width, so a new text and a new rectangle of the scroll view
 * both lead to updateTextLabelSize.
 */
#include "diagram/items/QBGXTextBasedItemBody.h"

#include "controls/Conversions.h"
#include "core/base/Localized.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/DrawingTools.h"
#include "diagram/widgets/QBGXButton.h"
#include "diagram/widgets/QBGXScrollView.h"
#include "diagram/widgets/QBGXSplitter.h"
#include "platform/gx/GXLabel.h"

namespace QB::DiagramGX {

namespace {

constexpr GXSize InitialSize(400, 170);
constexpr double InitialSplitRatio = 0.225;
constexpr double TextScrollStepFactor = 0.1;
constexpr int TextSideMargin = 3;
constexpr int ButtonTop = 6;
constexpr int ButtonRightMargin = 10;

} // namespace

QBGXTextBasedItemBody::QBGXTextBasedItemBody(bool isSubquery)
    : QBGXBaseItemBody(InitialSize), _editButton(isSubquery ? addChild(std::make_unique<QBGXButton>()) : nullptr)
{
    auto* splitter = contentArea().addChild(std::make_unique<QBGXSplitter>());
    // isSubquery reads `_editButton`, which the initializer list has already set. The qualified
    // name makes plain that the call is bound to this class while the object is under
    // construction.
    const ColorSettings& colors = QBGXTextBasedItemBody::colorSettings();
    splitter->setDividerPen(Tools::Painter::thinPen(colors.frame, colors.dash));
    splitter->setSplitRatio(InitialSplitRatio);
    splitter->setRect(contentArea().getBoundingRect());
    splitter->setMarginConstraintFlags(AllEdges);

    _textScrollView = splitter->view1().addChild(std::make_unique<QBGXScrollView>());
    _textScrollView->setVerticalScrollBarScrollStepFactor(TextScrollStepFactor);
    _textScrollView->setMarginConstraintFlags(AllEdges);
    _textScrollView->onRectChangedEventTrigger().addListener([this] { updateTextLabelSize(); }, this);
    _textLabel = _textScrollView->getDocumentView().addChild(
        std::make_unique<GXLabel>(diagramFont(), GXLabel::LayoutMode::Wrap));

    addFieldViewToArea(splitter->view2());
}

void QBGXTextBasedItemBody::setText(const std::string& text)
{
    if (text == _text)
        return;
    // Keeps the text as given, line breaks included, for text() and the comparison above. The
    // label alone gets the version in one run.
    _text = text;
    _textLabel->setText(runOn(QString::fromStdString(text)));
    updateTextLabelSize();
}

void QBGXTextBasedItemBody::updateTextLabelSize()
{
    // A view 400 wide leaves 400 - 2 * 3 = 394 for the text. With no room the label is left as it
    // is, and the scroll view's next change of rectangle measures it again.
    const int width = _textScrollView->getRect().width() - 2 * TextSideMargin;
    if (width <= 0)
        return;
    const int height = _textLabel->heightForWidth(width);
    _textLabel->setRect({TextSideMargin, 0, width, height});
    _textScrollView->setContentHeight(height);
}

const QBGXBaseItemBody::ColorSettings& QBGXTextBasedItemBody::colorSettings() const
{
    static const ColorSettings subquery{
        .frame = {149, 117, 205}, .band = {213, 200, 247}, .text = Qt::black, .dash = {1, 2}};
    return isSubquery() ? subquery : neutralColors();
}

std::string QBGXTextBasedItemBody::titleName() const
{
    return (isSubquery() ? Localized::Subquery : Localized::Expression).text();
}

int QBGXTextBasedItemBody::titleBandReserve() const
{
    return _editButton ? _editButton->getRect().width() + ButtonRightMargin : 0;
}

void QBGXTextBasedItemBody::customLayout()
{
    QBGXBaseItemBody::customLayout();
    // In a body 400 wide, a button of 20 reserves 20 + 10 = 30 and so starts at 370, with 10 free
    // at its right.
    if (_editButton)
        _editButton->setRect(
            {GXPoint(getRect().width() - titleBandReserve(), ButtonTop), _editButton->getRect().size()});
}

void QBGXTextBasedItemBody::paint(GXPaintConfig& config)
{
    _textLabel->setTextColor(DiagramColorTheme::currentTheme().text);
    QBGXBaseItemBody::paint(config);
}

} // namespace QB::DiagramGX
