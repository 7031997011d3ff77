/*
 * Lists join types as rows of a table that asks this class, its delegate, for the view of a row.
 * One vector of offered types gives the rows their numbers, so a change to it reloads the table.
 * The result is read back from the selected row and the custom text, and compared with the preset.
 * A click on a type, or Return, goes through the same check of completeness before a request to
 * close is posted; nothing is closed here.
 */
#include "editors/pickers/QBJoinSelectionView.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBBaseView.h"
#include "controls/QBImageView.h"
#include "controls/QBTableRowView.h"
#include "controls/QBTableView.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"
#include "editors/cells/JoinPictures.h"
#include "editors/pickers/QBColumnSelectionView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace QB {

namespace {

constexpr int RowMargin = 12;
constexpr int SeparatorInset = 8;
constexpr int RowPadding = 6;
constexpr int MinimumRowHeight = 54;

/// In average characters: enough for the longest description to take two lines.
constexpr int ListWidth = 72;
// One line for the title and two for the description.
constexpr int TextLinesPerRow = 3;

struct JoinRow {
    const char* title;
    const char* description;
};

/// By the number of the join type.
constexpr std::array<JoinRow, AllJoinTypes.size()> JoinRows{{
    {"Custom", ""},
    {"Comma Separated",
     "Select every record from table before comma crossing with all the records from table after comma. (Similar to "
     "CROSS JOIN)"},
    {"INNER JOIN", "Select all records from Table L and Table R, where the join condition is met."},
    {"LEFT JOIN",
     "Select all records from Table L, along with records from Table R for which the join condition is met (if at "
     "all)."},
    {"RIGHT JOIN",
     "Select all records from Table R, along with records from Table L for which the join condition is met (if at "
     "all)."},
    {"CROSS JOIN", "Select every record from Table L crossing with all the records from Table R."},
    {"FULL OUTER JOIN",
     "Select all records from Table L and Table R, regardless of whether the join condition is met or not."},
}};

QLabel* makeTitle(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLayout* makeTitleAndDescription(const JoinRow& row)
{
    auto* description = new QLabel(localizedText(row.description));
    QFont font = description->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    description->setFont(font);
    description->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // Equal stretches above and below centre the two labels in a row that is taller than they are.
    texts->addStretch();
    texts->addWidget(makeTitle(row.title));
    texts->addWidget(description);
    texts->addStretch();
    return texts;
}

/// The list of types, which asks for room for all of its rows.
class JoinTypeTable : public QBTableView {
public:
    // Seven rows of 54 pixels ask for a height of 378. The number of rows changes with the offered
    // types, which is why setOffered calls updateGeometry.
    QSize sizeHint() const override
    {
        return {ListWidth * fontMetrics().averageCharWidth(), numberOfRows() * rowHeight()};
    }
};

} // namespace

QBJoinSelectionView::QBJoinSelectionView(QWidget* parent) : QWidget(parent), _joinTypeTableView(new JoinTypeTable)
{
    _joinTypeTableView->setDelegate(this);
    _joinTypeTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // With a font 14 pixels high, three lines and the padding need 3 * 14 + 12 = 54, just the
    // minimum; at 20 pixels they need 72, and the rows grow.
    _joinTypeTableView->setRowHeight(
        std::max(MinimumRowHeight, TextLinesPerRow * fontMetrics().height() + 2 * RowPadding));
    _joinTypeTableView->reloadData();
    stackWithoutGaps(new QHBoxLayout(this), {_joinTypeTableView});
    setFocusProxy(_joinTypeTableView);

    connect(_joinTypeTableView, &QBTableView::rowClicked, this, &QBJoinSelectionView::rowClicked);
    connect(_joinTypeTableView, &QBTableView::rowActivated, this, &QBJoinSelectionView::tryToClose);
}

// The other constructor runs first, so the table and the layout already exist when the frame is
// added beside the list.
QBJoinSelectionView::QBJoinSelectionView(QBEngine_MAC* engine, std::vector<std::string> extraSchemaList,
                                         QWidget* parent)
    : QBJoinSelectionView(parent)
{
    _columnView = new QBColumnSelectionView(engine, {PickerContents::Sources, std::move(extraSchemaList)});
    // The source picker gets the rule of the whole view, so a source alone is not enough: a row
    // must be selected too.
    _columnView->setCanCloseFunction([this] { return canClose(); });

    auto* frame = new QBBaseView;
    frame->setBorderEdge(QBBaseView::LeftEdge);
    frame->useThemeBorderColor();
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(1, 0, 0, 0);
    frameLayout->addWidget(_columnView);
    layout()->addWidget(frame);
}

// Remembers the join as it is, for pickedJoin to compare with. The row is selected last, since
// both steps before it can reload the table and setOffered can shift the row numbers.
void QBJoinSelectionView::presetWithJoin(const SQLJoinSourceNodeComponent& join)
{
    _preset = Tools::SQL::joinChoiceOf(join);
    setCustomJoinValue(_preset->operatorText);
    // A type that the server lacks, as read from a text, is shown as chosen, rather than nothing at all.
    if (std::ranges::find(_availableJoinTypes, join.joinType) == _availableJoinTypes.end())
        setOffered(join.joinType, true);
    selectJoinType(join.joinType);
}

// For a type that is not offered the search stops at the end, so the index equals the number of
// rows and names none of them, such as 6 with six rows.
void QBJoinSelectionView::selectJoinType(JoinType type)
{
    _joinTypeTableView->selectRowAtIndex(
        static_cast<int>(std::ranges::find(_availableJoinTypes, type) - _availableJoinTypes.begin()));
}

JoinType QBJoinSelectionView::selectedJoinType() const
{
    const int row = _joinTypeTableView->selectedRow();
    return row < 0 ? JoinTypeCustom : _availableJoinTypes[row];
}

void QBJoinSelectionView::setCustomJoinValue(const std::string& text)
{
    _customJoinValue = text;
    _joinTypeTableView->reloadData();
}

std::optional<QBJoinSelectionView::Choice> QBJoinSelectionView::pickedJoin() const
{
    // Without a preset the comparison with the empty optional is false, so whichever row is
    // selected counts as a choice. The row is checked as well, because selectedJoinType answers
    // the custom type when nothing is selected.
    const Choice choice = Choice::of(selectedJoinType(), _customJoinValue);
    if (_joinTypeTableView->selectedRow() < 0 || choice == _preset)
        return {};
    return choice;
}

bool QBJoinSelectionView::canClose() const
{
    return _joinTypeTableView->selectedRow() >= 0 && (!_columnView || _columnView->hasChoice());
}

void QBJoinSelectionView::showEvent(QShowEvent*)
{
    // Only now does the list know how many rows it has room for.
    _joinTypeTableView->scrollRowToVisible(_joinTypeTableView->selectedRow());
}

QWidget* QBJoinSelectionView::viewForRow(int row)
{
    // The row number leads to the type, and the type to its texts: at first row 0 is
    // JoinTypeInner, which is not the first entry of JoinRows.
    const JoinType type = _availableJoinTypes[row];
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(RowMargin, 0, RowMargin, 0);
    layout->setSpacing(RowMargin);
    layout->addWidget(new QBImageView(joinTypeIcon(type)));
    if (type == JoinTypeCustom) {
        layout->addWidget(makeTitle(localizedText(JoinRows[type].title) + ':'));
        layout->addWidget(makeCustomValueField(), 1);
    } else {
        layout->addLayout(makeTitleAndDescription(JoinRows[type]), 1);
    }
    return cell;
}

QBTableRowView* QBJoinSelectionView::rowViewForRow(int row)
{
    auto* rowView = new QBTableRowView;
    rowView->setPadding(SeparatorInset);
    rowView->setShowSeparator(row + 1 < numberOfRows());
    return rowView;
}

QWidget* QBJoinSelectionView::makeCustomValueField()
{
    // Its Return goes on to the list, which closes the popover only when the choice is complete.
    auto* field = new QLineEdit(toQString(_customJoinValue));
    field->setAccessibleName(localizedText("Custom"));
    field->setPlaceholderText("NATURAL JOIN");
    Theme::outlineField(*field);
    // textEdited reports typing only, not text set by code. The value is stored directly, as
    // setCustomJoinValue would reload the table whose row is being typed in.
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        _customJoinValue = text.toStdString();
        selectJoinType(JoinTypeCustom);
    });
    return field;
}

// Filters AllJoinTypes instead of adding or erasing, which keeps the fixed order and prevents
// duplicates. Offering the comma join again puts it back between the full outer and the custom
// one, and offering it twice leaves the list the same.
void QBJoinSelectionView::setOffered(JoinType type, bool offered)
{
    const std::vector<JoinType> before = std::exchange(_availableJoinTypes, {});
    std::ranges::copy_if(AllJoinTypes, std::back_inserter(_availableJoinTypes), [&](JoinType candidate) {
        return candidate == type ? offered : std::ranges::find(before, candidate) != before.end();
    });
    _joinTypeTableView->reloadData();
    _joinTypeTableView->updateGeometry();
}

void QBJoinSelectionView::rowClicked(int row)
{
    if (_availableJoinTypes[row] != JoinTypeCustom)
        tryToClose();
    else if (const QWidget* cell = _joinTypeTableView->viewAtRow(row))
        cell->findChild<QLineEdit*>()->setFocus();
}

void QBJoinSelectionView::tryToClose()
{
    if (canClose())
        postNotification(QBInputPopoverCloseDidRequestNotification, this);
}

} // namespace QB
