/*
 * Draws the box of a diagram item: a rounded frame, a title band with name and alias, and a
 * content area that can hold a scrolling list of fields. New field names, scrolling and resizing
 * end in updateFieldView, which shows the visible rows, sets the scroll height and tells the item
 * that its field links are out of date. Row 0 stands apart from the field names: it survives a new
 * list and is addressed by the empty name. addFieldViewToArea has to run before the field methods,
 * because it sets the pointers they use.
 */
#include "diagram/items/QBGXBaseItemBody.h"

#include "diagram/QBGXDiagram.h"
#include "diagram/items/QBGXFieldCell.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/items/ScrollViewExtraActionReceiver.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/DrawingTools.h"
#include "diagram/widgets/QBGXScrollView.h"
#include "platform/gx/GXLabel.h"
#include "platform/gx/GXPaintConfig.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <ranges>

namespace QB::DiagramGX {

namespace {

constexpr int TitleBandHeight = 30;
constexpr QMargins ContentMargins(3, 36, 3, 3);
constexpr int TitleSideMargins = 10;
/// What a long alias must leave of the name.
constexpr double MinimumNameWidth = 30;

/// "name(alias)", cut to `width`: first the name, then the alias.
QString fittedTitle(const QString& name, const QString& alias, const QFontMetricsF& metrics, double width)
{
    if (alias.isEmpty())
        return metrics.elidedText(name, Qt::ElideRight, width);
    const double room = width - metrics.horizontalAdvance("()");
    // Example: with 110 left after the brackets and an alias of 60, the name is cut to 50. With an
    // alias of 100 the name may still have 30, and the alias is cut to what the shown name leaves.
    const double nameRoom = std::max(room - metrics.horizontalAdvance(alias), MinimumNameWidth);
    const QString shownName = metrics.elidedText(name, Qt::ElideRight, nameRoom);
    // Rounded up so that a fraction lost in the sums cannot cut an alias that just fits.
    const double aliasRoom = std::ceil(room - metrics.horizontalAdvance(shownName));
    return shownName + '(' + metrics.elidedText(alias, Qt::ElideRight, aliasRoom) + ')';
}

QPainterPath titleBandPath(double width)
{
    constexpr double Diameter = 2 * QBGXBaseItemBody::CornerRadius;
    constexpr double Quarter = 90;
    QPainterPath path({0, TitleBandHeight});
    // Qt counts these angles anticlockwise from three o'clock, so the negative sweep runs
    // clockwise: up the left side, over the top, down the right. Filling closes the path along the
    // bottom, whose corners stay square.
    path.arcTo(0, 0, Diameter, Diameter, 2 * Quarter, -Quarter);
    path.arcTo(width - Diameter, 0, Diameter, Diameter, Quarter, -Quarter);
    path.lineTo(width, TitleBandHeight);
    return path;
}

} // namespace

const QBGXBaseItemBody::ColorSettings& QBGXBaseItemBody::neutralColors()
{
    static const ColorSettings colors{
        .frame = {149, 149, 149}, .band = {229, 229, 229}, .text = Qt::black, .dash = {1, 2}};
    return colors;
}

QBGXBaseItemBody::QBGXBaseItemBody(const GXSize& size)
    : _title(addChild(std::make_unique<GXLabel>(diagramFont(), GXLabel::LayoutMode::Elide))),
      _contentArea(addChild(std::make_unique<QBGXObject>()))
{
    setOpaque(true);
    setShowsMouseState(true);
    QBGXObject::setRect({GXPoint(), size});
    // Needs the body's rectangle set above: a body of 168 by 178 leaves a content area of 162 by
    // 139, starting 6 pixels below the title band.
    _contentArea->setRect(getBoundingRect() - ContentMargins);
    _contentArea->setMarginConstraintFlags(AllEdges);

    using enum GXEventResponderType;
    // The handlers dereference the diagram and the parent item, so the body must sit in an item of
    // a diagram before events reach it.
    registerEventResponder(MouseDown, [this](const GXEvent& event) {
        getDiagram()->handleItemPressed(*getParentItem(), event);
        return false;
    });
    registerEventResponder(MouseUp, [this](const GXEvent& event) {
        getDiagram()->handleItemPressedUp(*getParentItem(), event);
        return false;
    });
    registerEventResponder(MouseDoubleClick, [this](const GXEvent& event) { return responderMouseDoubleClick(event); });
}

void QBGXBaseItemBody::addFieldViewToArea(QBGXObject& area)
{
    _fieldScrollView = area.addChild(std::make_unique<QBGXScrollView>());
    _fieldScrollView->setRect(area.getBoundingRect());
    _fieldScrollView->setMarginConstraintFlags(AllEdges);
    _fieldList = _fieldScrollView->getDocumentView().addChild(
        std::make_unique<QBGXListView>([this] { return std::make_unique<QBGXFieldCell>(*this); }));

    auto* receiver = area.addChild(std::make_unique<ScrollViewExtraActionReceiver>(*_fieldScrollView));
    receiver->setRect(area.getBoundingRect());
    receiver->setMarginConstraintFlags(AllEdges);

    _fieldScrollView->onScrolledEventTrigger().addListener([this] { updateFieldView(); }, this);
    _fieldScrollView->onRectChangedEventTrigger().addListener([this] { updateFieldView(); }, this);
    updateFieldView();
}

QBGXItem* QBGXBaseItemBody::getParentItem() const
{
    return nearestAncestor<QBGXItem>();
}

GXRect QBGXBaseItemBody::getTitleBarRectInBoundingRect() const
{
    return {0, 0, getRect().width(), TitleBandHeight};
}

void QBGXBaseItemBody::setObjectAlias(const std::string& alias)
{
    if (alias == _objectAlias)
        return;
    _objectAlias = alias;
    setRequireToVerifyLayout();
}

void QBGXBaseItemBody::setFieldNameList(const std::vector<std::string>& names)
{
    if (std::ranges::equal(names, _rowNames | std::views::drop(1)))
        return;
    _rowNames.resize(1);
    _rowOfField.clear();
    for (const std::string& name : names) {
        // emplace keeps the first row of a repeated name: a, b, a fill rows 1, 2 and 3, while a
        // stays at row 1.
        _rowOfField.emplace(name, static_cast<int>(_rowNames.size()));
        _rowNames.push_back(name);
    }
    updateFieldView();
}

void QBGXBaseItemBody::setSelectedFieldNames(const std::vector<std::string>& names)
{
    _selectedNames = {names.begin(), names.end()};
    _fieldList->updateCells();
}

void QBGXBaseItemBody::setFieldNameSelected(const std::string& name, bool selected)
{
    if (selected)
        _selectedNames.insert(name);
    else
        _selectedNames.erase(name);
    _fieldList->updateCells();
}

bool QBGXBaseItemBody::isRowSelected(int row) const
{
    const std::string& name = _rowNames.at(row);
    // A repeated name is marked only in its first row, the one that fieldRowRect answers with too.
    return _selectedNames.contains(name) && (name.empty() ? 0 : _rowOfField.at(name)) == row;
}

// The answer is in the body's coordinates. A name that is neither empty nor in the list makes at()
// throw.
GXRect QBGXBaseItemBody::fieldRowRect(const std::string& name) const
{
    return _fieldList->translateRect(_fieldList->rowRect(name.empty() ? 0 : _rowOfField.at(name)), this);
}

void QBGXBaseItemBody::updateFieldView()
{
    // The part of the list that can be seen, in the list's own coordinates: scrolled by 60 in a
    // view 139 high, it reaches from 60 to 199.
    const GXRect visibleRect(GXPoint(0, _fieldScrollView->getContentOffsetY()), _fieldScrollView->getRect().size());
    _fieldList->showRows(static_cast<int>(_rowNames.size()), visibleRect);
    _fieldScrollView->setContentHeight(_fieldList->getRect().height());
    // The body may not be in an item yet when its field view is set up.
    if (QBGXItem* item = getParentItem())
        item->notifyFieldLinkAdaptorsInvalidated();
}

void QBGXBaseItemBody::customLayout()
{
    QBGXObject::customLayout();
    layoutTitle();
}

void QBGXBaseItemBody::layoutTitle()
{
    const QString name = QString::fromStdString(titleName());
    const QString alias = QString::fromStdString(_objectAlias);
    const bool unnamed = name.isEmpty() && alias.isEmpty();
    const QFontMetricsF metrics(diagramFont());
    const int bandWidth = getRect().width() - titleBandReserve();
    const QString title = unnamed ? "<?>" : fittedTitle(name, alias, metrics, bandWidth - TitleSideMargins);

    // The label elides, so the width is rounded up with a pixel to spare: text 70.4 wide gets 72,
    // and in a band of 168 it starts at (168 - 72 + 1) / 2 = 48.
    const int width = qCeil(metrics.horizontalAdvance(title)) + 1;
    const int height = _title->heightForWidth(width);
    _title->setText(title);
    _title->setTextColor(gxWithAlpha(colorSettings().text, unnamed ? 0.5 : 1));
    _title->setRect({(bandWidth - width + 1) / 2, (TitleBandHeight - height) / 2, width, height});
}

bool QBGXBaseItemBody::responderMouseDoubleClick(const GXEvent& event)
{
    if (getTitleBarRectInBoundingRect().contains(event.mousePoint))
        getDiagram()->context().triggerRequestEditAliasCallback(*this);
    return false;
}

bool QBGXBaseItemBody::shouldShowHoverState() const
{
    const QBGXItem* item = getParentItem();
    return isMouseInside() || isDragOver() || (item && item->isDraggingToResize());
}

void QBGXBaseItemBody::paint(GXPaintConfig& config)
{
    paintFrame(config.painter());
    QBGXObject::paint(config);
}

void QBGXBaseItemBody::paintFrame(GXPainter& painter) const
{
    const ColorSettings& colors = colorSettings();
    const auto shown = [hover = shouldShowHoverState()](const GXColor& color) {
        return hover ? Tools::Color::calculateHoverColor(color) : color;
    };
    const QRectF bounds = getBoundingRect();
    // Half a pixel in, the middle of the outermost pixels, so that the frame is sharp and covers the fill's edge.
    const QRectF outline = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    // Half a pixel less, like the inset, so that both curves share a centre.
    constexpr double OutlineRadius = CornerRadius - 0.5;

    painter.setPen(Qt::NoPen);
    painter.setBrush(DiagramColorTheme::currentTheme().itemContent);
    painter.drawRoundedRect(bounds, CornerRadius, CornerRadius);
    painter.fillPath(titleBandPath(bounds.width()), shown(colors.band));

    painter.setPen(Tools::Painter::thinPen(shown(colors.frame), colors.dash));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, OutlineRadius, OutlineRadius);
    // With frame and band of one colour the edge of the band needs no line of its own.
    if (colors.frame != colors.band)
        painter.drawLine(QLineF(0, TitleBandHeight + 0.5, bounds.width(), TitleBandHeight + 0.5));
}

} // namespace QB::DiagramGX
