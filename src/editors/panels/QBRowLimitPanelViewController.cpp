/*
 * Shows the row count and the offset of a statement's limit clause as two text fields and edits
 * each in a popover. Both fields share one path and differ only in the member pointer they were
 * made with: a click opens an editor, the typed text becomes an int, and that is written to the
 * statement inside modifyClause. An absent value and empty text stand for each other in both
 * directions.
 */
#include "editors/panels/QBRowLimitPanelViewController.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBPopoverTextField.h"
#include "core/model/SQLSelectStmtComponent.h"

#include <QFormLayout>
#include <QRegularExpressionValidator>

namespace QB {

namespace {

constexpr QMargins FormMargins(10, 6, 10, 6);
constexpr int ColumnSpacing = 12;
constexpr int RowSpacing = 6;

QString textOfValue(int value)
{
    return value == ELEMSQLLimitExpr::Absent ? QString() : QString::number(value);
}

/// Nothing for a number that the clause cannot hold.
std::optional<int> valueOfText(const QString& text)
{
    // Cleared text is valid input that takes the value away, whereas nullopt means that nothing
    // can be written.
    if (text.isEmpty())
        return ELEMSQLLimitExpr::Absent;
    bool fits = false;
    // The conversion also fails on overflow: "2147483647" gives a number, "2147483648" leaves fits
    // false.
    const int value = text.toInt(&fits);
    return fits ? std::optional(value) : std::nullopt;
}

/// A number that is too large turns red. To refuse its last digit instead would leave another, valid number.
void acceptOnlyDigits(QLineEdit* field)
{
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        // Starting from a fresh palette brings the normal colour back as soon as the text fits
        // again.
        QPalette palette;
        if (!valueOfText(text))
            palette.setColor(QPalette::Text, toQColor(Color::PanelWarningColor));
        field->setPalette(palette);
    });
}

} // namespace

QBRowLimitPanelViewController::QBRowLimitPanelViewController(QWidget* parent) : QBClausePanel(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(FormMargins);
    form->setHorizontalSpacing(ColumnSpacing);
    form->setVerticalSpacing(RowSpacing);
    _limitValueTextField = addValue(*form, "LIMIT", "Limit", &ELEMSQLLimitExpr::rowCount);
    _offsetValueTextField = addValue(*form, "OFFSET", "Offset", &ELEMSQLLimitExpr::offset);
}

void QBRowLimitPanelViewController::engineDidSet()
{
    QBClausePanel::engineDidSet();
    // Widgets may be touched only on the main thread, so the repaint is handed over to it.
    observe(String::ThemeDidChangeNotification, nullptr,
            [this](const Notification&) { runOnMainThread([this] { update(); }); });
}

void QBRowLimitPanelViewController::refreshUI(bool)
{
    // Without a statement the fields keep the text they had.
    if (!statement())
        return;
    _limitValueTextField->setText(textOfValue(statement()->limit.rowCount));
    _offsetValueTextField->setText(textOfValue(statement()->limit.offset));
}

QBClickableTextField* QBRowLimitPanelViewController::addValue(QFormLayout& form, const char* keyword, const char* name,
                                                              Value value)
{
    auto* text = new QBClickableTextField;
    text->setPlaceholderText('<' + localizedText(name) + '>');
    text->setAccessibleName(localizedText(name));
    onClick(text, [this, text, value] { ibEditValue(text, text->accessibleName(), value); });
    form.addRow(keyword, text);
    return text;
}

void QBRowLimitPanelViewController::ibEditValue(QBClickableTextField* text, const QString& name, Value value)
{
    const std::string shown = textOfValue(statement()->limit.*value).toStdString();
    PopoverEdit edit = textEdit(text, name, shown, [this, value](const std::string& typed) {
        // Text that does not fit an int is dropped here, and the statement keeps its old value.
        if (const std::optional<int> number = valueOfText(toQString(typed)))
            modifyClause([&] { statement()->limit.*value = *number; });
    });
    // The cast relies on textEdit having made a QBPopoverTextField as the editor.
    acceptOnlyDigits(static_cast<QBPopoverTextField*>(edit.editor));
    openEditor(std::move(edit));
}

} // namespace QB
