/*
 * Shows the row a cell currently stands for and turns mouse work on it into calls to the body, the
 * item and the diagram. updateCell reads the name and the tick from the body, and the handlers
 * later report the name it stored. A tick goes to the body and then to the item's callback.
 * Dragging a join line locks the list's scrolling until the drop.
 */
#include "diagram/items/QBGXFieldCell.h"

#include "diagram/QBGXDiagram.h"
#include "diagram/items/QBGXBaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/QBGXCheckBox.h"
#include "diagram/widgets/QBGXScrollView.h"
#include "platform/gx/GXLabel.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

namespace QB::DiagramGX {

namespace {

constexpr int CheckBoxSide = 16;
constexpr int Spacing = 6;
constexpr double DropTargetAlpha = 0.05;

} // namespace

QBGXFieldCell::QBGXFieldCell(QBGXBaseItemBody& body)
    : _body(body), _checkBox(addChild(std::make_unique<QBGXCheckBox>())),
      _label(addChild(std::make_unique<GXLabel>(diagramFont(), GXLabel::LayoutMode::Elide)))
{
    setShowsMouseState(true);
    _checkBox->registerChangeCheckStateCallback([this](bool checked) { changeFieldSelection(checked); });

    using enum GXEventResponderType;
    registerEventResponder(MouseDown, [this](const GXEvent& event) { return responderCellMousePress(event); });
    registerEventResponder(MouseDragging, [this](const GXEvent& event) { return responderCellMouseDragging(event); });
    // The item is looked up when the event comes, since a body is made before an item takes it in.
    // DragLeave clears the mark with a null item.
    registerEventResponder(DragOver, [this](const GXEvent&) {
        getDiagram()->markDraggingJoinLinkHoveringItemField(_body.getParentItem(), _fieldName);
        return true;
    });
    registerEventResponder(DragLeave, [this](const GXEvent&) {
        getDiagram()->markDraggingJoinLinkHoveringItemField(nullptr, "");
        return true;
    });
}

void QBGXFieldCell::updateCell()
{
    const bool allFields = row() == 0;
    // For row 0 this stays empty although the label shows "*", so the body and the callback get ""
    // for all fields.
    _fieldName = _body.rowNames().at(row());
    _label->setText(allFields ? QStringLiteral("*") : QString::fromStdString(_fieldName));
    _label->setBold(allFields);
    _checkBox->setChecked(_body.isRowSelected(row()));
}

void QBGXFieldCell::customLayout()
{
    const GXSize size = getRect().size();
    _checkBox->setRect({Spacing, (size.height() - CheckBoxSide) / 2, CheckBoxSide, CheckBoxSide});
    // In a row 100 wide the box spans 6 to 22, so the name starts at 28 and gets 100 - 28 - 6 =
    // 66. Too narrow a row gives 0, not a negative width.
    const int left = gxMaxX(_checkBox->getRect()) + Spacing;
    const int width = std::max(0, size.width() - left - Spacing);
    const int height = _label->heightForWidth(width);
    _label->setRect({left, (size.height() - height) / 2, width, height});
}

void QBGXFieldCell::changeFieldSelection(bool selected)
{
    // A copy, since the answer to the callback may give this cell another row.
    const std::string fieldName = _fieldName;
    // The body is changed first, so the callback finds the new tick already in place.
    _body.setFieldNameSelected(fieldName, selected);
    _body.getParentItem()->triggerChangeFieldSelectionCallback(fieldName, selected);
}

bool QBGXFieldCell::responderCellMousePress(const GXEvent& event)
{
    if (row() == 0)
        return true;
    getDiagram()->handleItemPressed(*_body.getParentItem(), event, _fieldName);
    return false;
}

bool QBGXFieldCell::responderCellMouseDragging(const GXEvent& event)
{
    QBGXDiagram& diagram = *getDiagram();
    // A join line starts with the left button alone, but one already being dragged goes on
    // whatever other keys are held.
    if (!event.containsOnlyEventKeys(GXEventKeyLeftButton) && !diagram.isDraggingJoinLink())
        return true;
    _body.fieldScrollView().setLockVerticalScroll(true);
    diagram.updateDraggingJoinLink(
        *_body.getParentItem(), _fieldName,
        {translatePoint(event.pressPoint, nullptr), translatePoint(event.mousePoint, nullptr)});
    return false;
}

bool QBGXFieldCell::customMouseDrop(const GXEvent&)
{
    _body.fieldScrollView().setLockVerticalScroll(false);
    return true;
}

void QBGXFieldCell::paint(GXPaintConfig& config)
{
    const DiagramColorTheme& theme = DiagramColorTheme::currentTheme();
    if (isDragOver() && getDiagram()->isDraggingJoinLink())
        config.painter().fillRect(getBoundingRect(), gxWithAlpha(theme.text, DropTargetAlpha));
    else if (isMouseInside())
        config.painter().fillRect(getBoundingRect(), SelectionTintColor);
    // Set at each paint, so the name follows a change of theme.
    _label->setTextColor(theme.text);
    Cell::paint(config);
}

} // namespace QB::DiagramGX
