/*
 * Adds a picker, alias editing and a DISTINCT check box to a list of select columns. The select
 * clause keeps its modifiers in one string, a line for each; a refresh sets the box from that
 * string, and a click rewrites the string through setDistinct.
 */
#include "editors/panels/QBSourceColumnSelectionPanelViewController.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/tools/ColumnAliases.h"
#include "editors/pickers/QBColumnSelectionView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRegularExpression>

namespace QB {

namespace {

constexpr char Distinct[] = "DISTINCT";
constexpr char DistinctOnPattern[] = R"((?i)^DISTINCT\s+ON\b)";

// The empty string is handled apart because split would turn it into a list with one empty entry.
QStringList modifiersOf(const ELEMSQLSelectColumnExpr& select)
{
    return select.modifier.empty() ? QStringList() : toQString(select.modifier).split('\n');
}

// Taking the entry out first keeps it from standing there twice. With an optimizer hint on the
// first line and "TOP 5" on the second, DISTINCT goes in at index 1, between them. Only whole
// entries are removed, so "DISTINCT ON (a)" stays.
void setDistinct(ELEMSQLSelectColumnExpr& select, bool isDistinct)
{
    QStringList modifiers = modifiersOf(select);
    modifiers.removeAll(Distinct);
    // It has to come before TOP, but after an optimizer hint.
    if (isDistinct)
        modifiers.insert(modifiers.value(0).startsWith("/*") ? 1 : 0, Distinct);
    select.modifier = modifiers.join('\n').toStdString();
}

} // namespace

QBSourceColumnSelectionPanelViewController::QBSourceColumnSelectionPanelViewController(QWidget* parent)
    : QBColumnListPanel(QBSourceColumnPasteBoardType, parent), _distinctCheckBox(new QCheckBox(Distinct))
{
    footerLayout()->addWidget(_distinctCheckBox);
    // The clicked signal comes from the user alone, not from setChecked, so a refresh of the box
    // does not start an edit.
    connect(_distinctCheckBox, &QCheckBox::clicked, this, [this](bool checked) { ibExtraOptions(checked); });
}

QBListPanel::Elements QBSourceColumnSelectionPanelViewController::relatedElements() const
{
    // A field that GROUP BY does not group is marked beside an aggregate, which ORDER BY may hold, and beside HAVING.
    return {TopLevelQueryComponentElementSelect, TopLevelQueryComponentElementFrom,
            TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementHaving,
            TopLevelQueryComponentElementOrderBy};
}

void QBSourceColumnSelectionPanelViewController::refreshUI(bool rebuild)
{
    QBColumnListPanel::refreshUI(rebuild);
    refreshExtraOptions();
}

QBColumnSelectionView* QBSourceColumnSelectionPanelViewController::makePicker()
{
    auto* picker = new QBColumnSelectionView(engine(), {.kind = PickerContents::SelectList});
    picker->setSupportAggregate(true);
    return picker;
}

void QBSourceColumnSelectionPanelViewController::ibEditAlias(int row, QWidget* anchor)
{
    auto* column = componentAtRowAs<SQLAbstractColumnComponent>(row);
    if (!column)
        return;
    PopoverEdit edit =
        textEdit(anchor, localizedText("Alias"), column->alias, [this, column](const std::string& alias) {
            performEdit([&] { Tools::SQL::renameColumnAlias(engine(), this, column, alias); });
            selectComponent(column);
        });
    edit.target = column;
    openEditor(std::move(edit));
}

void QBSourceColumnSelectionPanelViewController::ibExtraOptions(bool isDistinct)
{
    // The box has already flipped when the click arrives. If editing is not possible, the refresh
    // sets it back to what the statement holds.
    if (canEdit())
        modifyClause([&] { setDistinct(statement()->select, isDistinct); });
    else
        refreshExtraOptions();
}

void QBSourceColumnSelectionPanelViewController::refreshExtraOptions()
{
    const QStringList modifiers = statement() ? modifiersOf(statement()->select) : QStringList();
    _distinctCheckBox->setVisible(statement());
    // Whole entries are compared, so "DISTINCT ON (a)" alone does not check the box.
    _distinctCheckBox->setChecked(modifiers.contains(Distinct));

    // DISTINCT ON (...) cannot stand beside a plain DISTINCT, and the box is not to throw its list away.
    const QString distinctOn = modifiers.filter(QRegularExpression(DistinctOnPattern)).value(0);
    // The text is empty when no modifier matches, which enables the box. With "DISTINCT ON (a, b)"
    // it is disabled and its tooltip shows that modifier.
    _distinctCheckBox->setEnabled(distinctOn.isEmpty());
    _distinctCheckBox->setToolTip(plainToolTip(distinctOn));
}

} // namespace QB
