// The one row of every clause list: indent, clickable texts, buttons and invalid mark. It only shows; a subclass
// declares its parts and fills them, and the panel connects them to its edits.

#pragma once

#include "core/base/NotificationCenter.h"
#include "core/base/WeakRef.h"
#include "core/model/AbstractQueryComponent.h"
#include "core/model/Enums.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace QB {

class ComponentTexts;
class QBButton;
class QBClickableTextField;

/// The parts that a panel finds in a cell without knowing its class.
enum IQBTableCellViewProtocol {
    IQBTableCellViewAddSupported = 1,
    IQBTableCellViewAddBracketSupported = 2,
    IQBTableCellViewDeleteSupported = 4,
    IQBTableCellViewEditAliasSupported = 8,
    IQBTableCellViewNegateSupported = 16,
    IQBTableCellViewEditLogicGateSupported = 32,
};

/// Why something is invalid; empty while it is valid.
using InvalidMark = std::optional<InvalidReason>;

class QBBaseTableCellView : public QWidget {
    Q_OBJECT

public:
    /// Null for a placeholder, and once the component is gone. Both rows of a bracket have the bracket.
    AbstractQueryComponent* component() const { return _component; }

    template <class Kind>
    Kind* componentAs() const
    {
        return dynamic_cast<Kind*>(component());
    }

    int indentLevel() const { return _indentLevel; }
    void setIndentLevel(int level);

    InvalidMark invalidReason() const { return _invalidReason; }
    void setInvalidReason(InvalidMark reason);

    bool conformsToProtocol(IQBTableCellViewProtocol protocol) const { return _protocols & protocol; }

    /// Each part is null in a cell that does not conform to its protocol, and its switch then does nothing.
    QBButton* addButton() const { return _addButton; }
    QBButton* addBracketButton() const { return _addBracketButton; }
    QBButton* deleteButton() const { return _deleteButton; }
    QBClickableTextField* aliasTextField() const { return _aliasTextField; }
    QBClickableTextField* negateTextField() const { return _negateTextField; }
    QBClickableTextField* logicGateTextField() const { return _logicGateTextField; }

    void setHasAddButton(bool has);
    void setHasAddBracketButton(bool has);
    void setHasAliasTextField(bool has);
    void setHasLogicGateTextField(bool has);

    bool isNegated() const;

    /// Lets Tab go through the parts from left to right. For when the texts are connected, which makes them stops.
    void orderTabStops();

protected:
    static constexpr int AllButtons =
        IQBTableCellViewAddSupported | IQBTableCellViewAddBracketSupported | IQBTableCellViewDeleteSupported;

    /// Makes and fills the parts of the given protocols. A row reads: NOT, the subclass's texts, alias, AND or OR.
    QBBaseTableCellView(AbstractQueryComponent* component, int protocols);

    /// The next text of the row, with what stands in grey in its place while it is empty.
    QBClickableTextField* addValueText(const QString& placeholder = {});
    QBClickableTextField* addOperationText(const QString& placeholder = {});

    /// A grey word that says what kind of row this is.
    void addCaption(const QString& caption);

    QHBoxLayout* textLayout() const { return _textLayout; }

    /// Fills the subclass's texts. It calls this itself at the end of its constructor.
    virtual void refreshUI() {}

    /// Gives a value text its content and tooltip and, with a mark, the warning colour and the reason.
    static void showValue(QBClickableTextField* field, const QString& text, InvalidMark mark = {});

    /// "<word>", in the user's language.
    static QString placeholderFor(const char* word);

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showAlias();
    void showNegation();
    void showLogicGate();

    WeakRef<AbstractQueryComponent> _component;
    int _protocols;
    int _indentLevel = 0;
    InvalidMark _invalidReason;

    QHBoxLayout* _textLayout;
    QBButton* _addButton = nullptr;
    QBButton* _addBracketButton = nullptr;
    QBButton* _deleteButton = nullptr;
    QBClickableTextField* _aliasTextField = nullptr;
    QBClickableTextField* _negateTextField = nullptr;
    QBClickableTextField* _logicGateTextField = nullptr;

    Subscription _themeSubscription;
};

} // namespace QB
