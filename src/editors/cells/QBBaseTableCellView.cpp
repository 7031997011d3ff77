/*
 * Lays out a row from left to right and keeps its parts in step with the component. The
 * constructor makes just the parts whose protocol bits are set, and leaves an inner layout to
 * which a subclass then adds its own texts. Marks go through setInvalidReason to the subclass's
 * refreshUI, which usually ends in showValue. The component is held weakly, so whatever reads it
 * must cope with null. Tab order is settled separately, by orderTabStops, once the row has its
 * parts.
 */
#include "editors/cells/QBBaseTableCellView.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBButton.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBResources.h"
#include "controls/Widgets.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"

#include <QHBoxLayout>

namespace QB {

namespace {

constexpr int EdgeInset = 8;
constexpr int IndentPerLevel = 16;
constexpr int Spacing = 4;

QBClickableTextField* makeText(QHBoxLayout* line, const QString& placeholder)
{
    auto* field = new QBClickableTextField;
    field->setPlaceholderText(placeholder);
    // With equal stretch and none growing past its text, it is the longest texts that give way in a narrow row.
    line->addWidget(field, 1);
    return field;
}

QBClickableTextField* makeOperationText(QHBoxLayout* line, const QString& placeholder)
{
    QBClickableTextField* field = makeText(line, placeholder);
    field->setTextColor(toQColor(Color::PanelOperationColor));
    return field;
}

QBButton* makeButton(QHBoxLayout* line, const QIcon& icon, const char* name)
{
    QBButton* button = makeIconButton(icon, localizedText(name));
    line->addWidget(button);
    return button;
}

void setShown(QWidget* part, bool shown)
{
    // A part that the cell's protocols left out is null, which is how the public switches come to
    // do nothing for it.
    if (part)
        part->setVisible(shown);
}

// Columns and FROM items each hold an alias of their own. Anything else, null included, fails both
// casts and gives an empty string.
std::string aliasOf(const AbstractQueryComponent* component)
{
    if (const auto* column = dynamic_cast<const SQLAbstractColumnComponent*>(component))
        return column->alias;
    const auto* source = dynamic_cast<const SQLAbstractSourceComponent*>(component);
    return source ? source->alias : std::string();
}

} // namespace

// The order of these blocks is the order of the parts in the row. The subclass's fields do not
// exist yet, so refreshUI is not called here.
QBBaseTableCellView::QBBaseTableCellView(AbstractQueryComponent* component, int protocols)
    : _component(component), _protocols(protocols), _textLayout(new QHBoxLayout)
{
    auto* line = new QHBoxLayout(this);
    line->setSpacing(Spacing);
    setIndentLevel(0);

    if (conformsToProtocol(IQBTableCellViewNegateSupported)) {
        _negateTextField = makeOperationText(line, {});
        showNegation();
    }
    // The inner layout joins the row before a subclass adds to it, so its widgets become children
    // of this cell at once. Without a parent, a field that a subclass constructor makes visible
    // would open as a window of its own.
    line->addLayout(_textLayout, 1);
    if (conformsToProtocol(IQBTableCellViewEditAliasSupported)) {
        _aliasTextField = makeText(line, placeholderFor("Alias"));
        showAlias();
    }
    if (conformsToProtocol(IQBTableCellViewEditLogicGateSupported)) {
        _logicGateTextField = makeOperationText(line, placeholderFor("AND/OR"));
        showLogicGate();
    }
    if (conformsToProtocol(IQBTableCellViewAddSupported))
        _addButton = makeButton(line, QBResources::qb16x16IconWithType(QB16x16IconTypeAdd), "Add");
    if (conformsToProtocol(IQBTableCellViewAddBracketSupported))
        _addBracketButton =
            makeButton(line, QBResources::qb16x16IconWithType(QB16x16IconTypeAddBracket), "Add Bracket");
    // Takes up the width that the texts leave, which keeps the delete button at the far end.
    line->addStretch();
    if (conformsToProtocol(IQBTableCellViewDeleteSupported)) {
        _deleteButton = makeButton(line, QBResources::imageNamed("TB_Delete"), "Remove");
        // Starts blank, and shows its content only while the pointer is over the row.
        _deleteButton->setContentVisible(false);
    }

    // The texts take the theme's colours as they paint.
    _themeSubscription = observeNotification(String::ThemeDidChangeNotification, nullptr, [this](const Notification&) {
        runOnMainThread(this, [this] { update(); });
    });
}

void QBBaseTableCellView::setIndentLevel(int level)
{
    _indentLevel = level;
    // Only the left margin grows with the level: level 2 gives 8 + 2 * 16 = 40 on the left and 8
    // on the right.
    layout()->setContentsMargins(EdgeInset + level * IndentPerLevel, 0, EdgeInset, 0);
}

void QBBaseTableCellView::setInvalidReason(InvalidMark reason)
{
    // Refreshes only on a real change. Setting an empty mark on a new cell therefore does nothing,
    // and the subclass has to fill its texts itself.
    if (std::exchange(_invalidReason, reason) != reason)
        refreshUI();
}

void QBBaseTableCellView::setHasAddButton(bool has)
{
    setShown(_addButton, has);
}

void QBBaseTableCellView::setHasAddBracketButton(bool has)
{
    setShown(_addBracketButton, has);
}

void QBBaseTableCellView::setHasAliasTextField(bool has)
{
    setShown(_aliasTextField, has);
}

void QBBaseTableCellView::setHasLogicGateTextField(bool has)
{
    setShown(_logicGateTextField, has);
}

bool QBBaseTableCellView::isNegated() const
{
    // False too for a placeholder, a component that is gone, and one that is not a condition, such
    // as a bracket in FROM.
    const auto* condition = componentAs<SQLAbstractConditionComponent>();
    return condition && condition->isNegated;
}

void QBBaseTableCellView::orderTabStops()
{
    // The chain of a cell without a window is a ring, and Qt would skip over its start unless that is a stop too.
    setFocusPolicy(Qt::TabFocus);
    QList<QWidget*> parts{this, _negateTextField};
    for (int index = 0; index < _textLayout->count(); ++index)
        parts.append(_textLayout->itemAt(index)->widget());
    parts.append({_aliasTextField, _logicGateTextField, _addButton, _addBracketButton, _deleteButton});
    // Parts that were not made are null, and so is the widget of a layout item that holds none.
    // Both drop out here, along with whatever takes no focus, before the pairs are linked.
    parts.removeIf([](const QWidget* part) { return !part || part->focusPolicy() == Qt::NoFocus; });
    // Links neighbours in pairs: the cell, a value and a button give cell to value, then value to
    // button.
    for (qsizetype index = 1; index < parts.size(); ++index)
        setTabOrder(parts[index - 1], parts[index]);
    // The cell was a stop only while the chain was built; from here on Tab lands on its parts
    // alone.
    setFocusPolicy(Qt::NoFocus);
}

QBClickableTextField* QBBaseTableCellView::addValueText(const QString& placeholder)
{
    return makeText(_textLayout, placeholder);
}

QBClickableTextField* QBBaseTableCellView::addOperationText(const QString& placeholder)
{
    return makeOperationText(_textLayout, placeholder);
}

void QBBaseTableCellView::addCaption(const QString& caption)
{
    addOperationText(caption);
}

void QBBaseTableCellView::showValue(QBClickableTextField* field, const QString& text, InvalidMark mark)
{
    // With a mark, an empty text gives the reason alone, "a = 1" gives "a = 1 (reason)", and a
    // text of several lines gets the reason after a blank line.
    QString toolTip = text;
    if (mark) {
        const QString reason = toQString(Tools::obtainInvalidReasonString(*mark));
        // Below a text of several lines, where it would be lost at the end of the last.
        toolTip = text.isEmpty()        ? reason
                  : text.contains('\n') ? text + "\n\n(" + reason + ")"
                                        : text + " (" + reason + ")";
    }
    // Both colours are set on every call, so a call without a mark replaces an earlier warning.
    // The placeholder needs the colour as well, since an empty text has nothing else to show it
    // on.
    const QColor color = mark ? toQColor(Color::PanelWarningColor) : QColor();
    field->setText(runOn(text));
    field->setToolTip(plainToolTip(toolTip));
    field->setTextColor(color);
    field->setPlaceholderColor(color);
}

QString QBBaseTableCellView::placeholderFor(const char* word)
{
    return '<' + localizedText(word) + '>';
}

void QBBaseTableCellView::enterEvent(QEnterEvent*)
{
    if (_deleteButton)
        _deleteButton->setContentVisible(true);
}

void QBBaseTableCellView::leaveEvent(QEvent*)
{
    if (_deleteButton)
        _deleteButton->setContentVisible(false);
}

void QBBaseTableCellView::showAlias()
{
    const QString alias = toQString(aliasOf(component()));
    // The alias t reads "(t)", with the bare t as its tooltip. An empty one stays empty, so that
    // the placeholder shows and not "()".
    _aliasTextField->setText(alias.isEmpty() ? alias : '(' + alias + ')');
    _aliasTextField->setToolTip(plainToolTip(alias));
}

void QBBaseTableCellView::showNegation()
{
    _negateTextField->setText(localizedText("NOT"));
    // The word is always set and only its visibility follows the condition.
    _negateTextField->setVisible(isNegated());
}

void QBBaseTableCellView::showLogicGate()
{
    // A connective is stored in the condition after it, and shown at the end of the row before it.
    const auto* condition = componentAs<SQLAbstractConditionComponent>();
    const SQLAbstractConditionComponent* next = condition ? condition->next.get() : nullptr;
    // The last condition of a list has no next one, so its row ends without a connective.
    _logicGateTextField->setVisible(next);
    // While the next condition has no connective yet, the text stays empty and the placeholder
    // asks for one.
    if (next && next->logicOp != LogicOpNone)
        _logicGateTextField->setText(localizedText(next->logicOp == LogicOpOr ? "OR" : "AND"));
}

} // namespace QB
