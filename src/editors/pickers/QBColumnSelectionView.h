// The picker with which every clause editor asks what a row names: a node of a tree, or free text.

#pragma once

#include "core/base/NotificationCenter.h"
#include "editors/pickers/PickerTree.h"

#include <QWidget>

#include <set>

class QComboBox;
class QTabWidget;

namespace QB {

class QBBaseView;
class QBColumnSelectionTextView;
class QBEngine_MAC;
class QBItemBasedOutlineView;

/// It never changes the query. Its owner presets it, shows it in a popover without margin, and on confirmation asks
/// for what was picked, which is null whenever the row should stay as it is:
///
///     auto* picker = new QBColumnSelectionView(engine(), {PickerContents::SelectList});
///     picker->setSupportAggregate(true);
///     picker->presetWithComponent(column);
///     ...
///     if (auto picked = picker->pickedColumn())
///         replace(column, std::move(picked));
///
/// A click on a node, Return on the selected one, and Ctrl+Return in the text ask the popover to close.
class QBColumnSelectionView : public QWidget {
    Q_OBJECT

public:
    enum Tab { TreeTab, TextTab };

    /// Asks the host, once each, for the lists that the tree lacks, and shows them when they arrive.
    QBColumnSelectionView(QBEngine_MAC* engine, PickerContents contents, QWidget* parent = nullptr);

    /// Shows the row with the database's aggregate functions. Hidden at first.
    void setSupportAggregate(bool support);

    /// Asked before the tree closes the popover.
    void setCanCloseFunction(std::function<bool()> canClose) { _canCloseFunction = std::move(canClose); }

    /// Shows what is being edited: a field column with its aggregate or a table in the tree, as soon as its node is
    /// there; an expression column or source as text. Anything else, and null, presets nothing.
    void presetWithComponent(AbstractQueryComponent* component);

    Tab selectedTab() const;
    void selectTab(Tab tab);

    /// What the picker offers, and so what a typed text stands for.
    PickerContents::Kind contentsKind() const { return _contents.kind; }

    /// Whether the shown tab holds a selected node, or text that is not blank.
    bool hasChoice() const;

    /// A new field or expression column with the alias and sort direction of the preset one. Null if nothing else than
    /// the preset was picked, and for blank text, which only a condition's operand may be changed to.
    std::unique_ptr<SQLAbstractColumnComponent> pickedColumn() const;

    /// A new table or expression source with the alias of the preset one. Null as for `pickedColumn`.
    std::unique_ptr<SQLAbstractSourceComponent> pickedSource() const;

    QBItemBasedOutlineView* outlineView() const { return _outlineView; }
    QComboBox* aggregateComboBox() const { return _aggregateComboBox; }
    QBColumnSelectionTextView* customTextView() const { return _customTextView; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Identity = QBColumnSelectionNode::Identity;

    void setupUI();
    void tabDidChange();
    void takeSelectionAsPick();
    void tryToClose();

    void prepareObjectTreeNodes();
    bool requestWhatIsMissing(const PickerTree& tree);
    void selectCurrentNode();

    std::optional<std::string> pickedText() const;
    std::unique_ptr<SQLFieldColumnComponent> pickedField() const;

    WeakRef<QBEngine_MAC> _engine;
    PickerContents _contents;
    WeakRef<AbstractQueryComponent> _targetComponent;
    std::optional<Identity> _pick; ///< the user's own choice, which a preselection is not
    std::function<bool()> _canCloseFunction;

    std::set<NamePath> _requestedCandidates;
    std::set<QBInstanceIdPool::Id> _requestedSubqueries;
    bool _isUpdatingTree = false;
    Subscription _fetchSubscription;

    QTabWidget* _tabView;
    QBItemBasedOutlineView* _outlineView;
    QBBaseView* _aggregateView;
    QComboBox* _aggregateComboBox;
    QBColumnSelectionTextView* _customTextView;
};

} // namespace QB
