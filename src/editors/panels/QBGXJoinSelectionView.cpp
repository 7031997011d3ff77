/*
 * Shows one join as a header (left table, type button, right table) above either a condition
 * picker or the text of a USING list. The constructor builds the widgets, and `refreshUI` then
 * fills them from the model. Clicks on the type or the list pass `canEdit` and end in
 * `openEditor`, which hands `refreshUI` to the popover as its `finish` step; the picker calls for
 * the same refresh through a notification. The join is held weakly, so it is tested before it is
 * used.
 */
#include "editors/panels/QBGXJoinSelectionView.h"

#include "controls/Bar.h"
#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBButton.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "controls/QBResources.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"
#include "core/tools/JoinQueries.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/cells/JoinPictures.h"
#include "editors/panels/FromEditors.h"
#include "editors/panels/QBConditionPickerPanelViewController.h"

#include <QBoxLayout>

namespace QB {

namespace {

// The picture covers the left 42 of the button image's 56 pixels, which leaves 14 at the right for
// the base image.
constexpr QRect JoinPictureRect(0, 0, 42, 42);
constexpr QSize JoinButtonImageSize(56, 42);
constexpr int MinimumWidth = 400;
constexpr int Padding = 8;

QIcon imageForJoinType(JoinType type)
{
    return QBResources::stackedImageForBaseImage(QBResources::qb56x42IconWithType(QB56x42IconTypeJoinArrow),
                                                 joinHeadingIcon(type), JoinPictureRect);
}

/// The place of a table's name: half of what the button leaves, however long the name is.
QWidget* makeHalf(QWidget* label, Qt::Alignment alignment)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);

    auto* half = new QWidget;
    // Ignoring the width hint lets the equal stretch factors in `makeHeader` share out the space;
    // otherwise the longer name would take more and push the button off the centre.
    half->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(half);
    row->setContentsMargins({});
    row->addWidget(label, 0, alignment | Qt::AlignVCenter);
    return half;
}

} // namespace

// The choice between USING row and picker is made once, here; `refreshUI` changes texts but never
// swaps the two. It has to come last, since it fills the widgets that the make functions have
// created.
QBGXJoinSelectionView::QBGXJoinSelectionView(SQLJoinSourceNodeComponent& join, QBEngine_MAC& engine, QWidget* parent)
    : QWidget(parent), _component(&join), _engine(engine), _leftTableLabel(new QBClickableTextField),
      _joinButton(makeIconButton({}, localizedText("Join Type"))), _rightTableLabel(new QBClickableTextField)
{
    setMinimumWidth(MinimumWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(makeHeader());
    // Conditions that were added to a USING list would never be printed.
    column->addWidget(join.isUsingMode() ? makeUsingRow() : makeConditionPicker(), 1);
    refreshUI();
}

QWidget* QBGXJoinSelectionView::makeHeader()
{
    _joinButton->setIconSize(JoinButtonImageSize);
    connect(_joinButton, &QAbstractButton::clicked, this, &QBGXJoinSelectionView::ibChangeJoinType);

    auto* header = new Bar;
    header->row()->setContentsMargins(QMargins() + Padding);
    header->row()->addWidget(makeHalf(_leftTableLabel, Qt::AlignRight), 1);
    header->row()->addWidget(_joinButton);
    header->row()->addWidget(makeHalf(_rightTableLabel, Qt::AlignLeft), 1);
    return header;
}

QWidget* QBGXJoinSelectionView::makeConditionPicker()
{
    auto* picker = new QBConditionPickerPanelViewController(*_component, this);
    picker->setEngine(&_engine);
    // The lambda uses `this`, so the subscription is kept as a member. It starts after
    // `setEngine`, and a notice posted during that call is not heard here, which the constructor's
    // closing `refreshUI` makes up for.
    _conditionSubscription =
        observeNotification(QBConditionListChangeNotification, picker, [this](const Notification& change) {
            // Other changes to the conditions leave the header as it is.
            if (change.value(QBConditionListDisplayJoinHeaderKey).intValue() != 0)
                refreshUI();
        });
    return picker;
}

QWidget* QBGXJoinSelectionView::makeUsingRow()
{
    // This stays null when there is a picker, and `refreshUI` goes by that.
    _usingListField = new QBClickableTextField;
    connect(_usingListField, &QBClickableTextField::clicked, this, &QBGXJoinSelectionView::ibEditUsingList);

    auto* view = new QWidget;
    // A long list of columns should not widen the popover.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(QMargins() + Padding);
    row->addWidget(_usingListField, 0, Qt::AlignCenter);
    return view;
}

// If the join is gone, both labels fall back to the text for a missing table, while the button
// keeps its last picture and tooltip.
void QBGXJoinSelectionView::refreshUI()
{
    const SQLJoinSourceNodeComponent* join = _component;
    SQLAbstractSourceComponent* left = nullptr;
    SQLAbstractSourceComponent* right = nullptr;
    if (join) {
        Tools::SQL::findDisplayInfoOfJoinComponent(&_engine, join, left, right);
        _joinButton->setIcon(imageForJoinType(join->joinType));
        _joinButton->setToolTip(plainToolTip(ComponentTexts::typeOf(*join)));
        if (_usingListField)
            _usingListField->setText(ComponentTexts(_engine).conditionOf(*join));
    }
    _leftTableLabel->setText(nameOf(left));
    _rightTableLabel->setText(nameOf(right));
}

// An alias wins over the source's own text: `orders` with the alias `o` is shown as `o`.
QString QBGXJoinSelectionView::nameOf(const SQLAbstractSourceComponent* source) const
{
    if (!source)
        return '<' + localizedText("No table") + '>';
    if (!source->alias.empty())
        return toQString(source->alias);
    return ComponentTexts(_engine).sqlOf(source);
}

void QBGXJoinSelectionView::ibChangeJoinType()
{
    // `canEdit` also guarantees that `*_component` can be dereferenced here.
    if (canEdit())
        openEditor(FromEditors::joinType(_engine, this, *_component, FromEditors::CommaJoin::NotOffered), _joinButton);
}

void QBGXJoinSelectionView::ibEditUsingList()
{
    if (canEdit())
        openEditor(FromEditors::usingList(_engine, this, *_component), _usingListField);
}

bool QBGXJoinSelectionView::canEdit() const
{
    // The `QPointer` turns null when the popover is deleted, so both a closed and a deleted one
    // allow the next edit. Only one editor is open at a time.
    return _component && !(_popover && _popover->isOpen());
}

void QBGXJoinSelectionView::openEditor(PopoverEdit edit, QWidget* anchor)
{
    // The anchor and the finish step are set here for both editors, replacing whatever the edit
    // came with.
    edit.anchor = anchor;
    edit.finish = [this] { refreshUI(); };
    _popover = runPopoverEdit(this, std::move(edit));
}

} // namespace QB
