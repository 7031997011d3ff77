/*
 * Combines a tree of database objects with a free-text editor and turns the choice in the shown
 * tab into a new column or source. The tree is built from what the engine knows, missing lists are
 * requested, and each arriving answer rebuilds it. Because rows are replaced on a rebuild, the
 * user's choice is kept as an identity, from which the selection is restored. Results are worked
 * out only when asked for, by comparing that choice, the aggregate and the text with the preset
 * component.
 */
#include "editors/pickers/QBColumnSelectionView.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBTabBarView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"
#include "core/base/Strings.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/SortKeyEdits.h"
#include "core/tools/SubqueryFields.h"
#include "editors/pickers/QBColumnSelectionTextView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>

namespace QB {

namespace {

constexpr QSize PreferredSize(300, 330);
constexpr int AggregateMargin = 8;

bool isBlank(const std::string& text)
{
    return Tools::String::trimmed(text).empty();
}

// The cast is unchecked, so the tree may hold no other kind of item than QBColumnSelectionNode.
const QBColumnSelectionNode* asNode(const QBItemBasedOutlineViewItem* item)
{
    return static_cast<const QBColumnSelectionNode*>(item);
}

// Searches depth first, a parent before its children, and returns the first match. A heading has
// no identity and so never matches, but its children are still searched.
const QBColumnSelectionNode* findNode(const QBItemBasedOutlineViewItem::List& items,
                                      const QBColumnSelectionNode::Identity& identity)
{
    for (const auto& item : items) {
        if (asNode(item.get())->identity() == identity)
            return asNode(item.get());
        if (const auto* child = findNode(item->childItems(), identity))
            return child;
    }
    return nullptr;
}

/// Whether `field` is bound to what the node stands for, and not merely spelt like it.
bool isBoundTo(const SQLFieldColumnComponent& field, const QBColumnSelectionNode::Identity& node,
               const QBEngine* engine)
{
    // The ids are compared first because an identity can also come from resolving an unbound
    // field's path. Such a field may match the node by identity and still not be bound to it, in
    // which case picking the node yields a new, bound column.
    return field.source.id() == node.source.id() && QBColumnSelectionNode::Identity::of(&field, engine) == node;
}

// Copies only what says which field is meant. Aggregate, alias and sort direction are left for
// pickedField and pickedColumn to fill in.
std::unique_ptr<SQLFieldColumnComponent> copyOfName(const SQLFieldColumnComponent& field)
{
    auto copy = std::make_unique<SQLFieldColumnComponent>();
    copy->source = field.source;
    copy->path = field.path;
    copy->aliasColumn = field.aliasColumn;
    copy->isWildcard = field.isWildcard;
    copy->name = field.name;
    return copy;
}

/// Null if what the node stood for is gone.
std::unique_ptr<SQLFieldColumnComponent> makeFieldColumn(const QBColumnSelectionNode::Identity& node)
{
    // An expired reference is told apart from one that was never set: the node for all fields has
    // no source and must get past this check.
    if (node.source.expired() || node.aliasColumn.expired())
        return nullptr;
    if (node.source)
        return Tools::SQL::makeFieldColumn(node.source, node.field);

    auto field = std::make_unique<SQLFieldColumnComponent>();
    field->isWildcard = node.isWildcard;
    field->aliasColumn = node.aliasColumn;
    if (node.aliasColumn)
        field->name = node.aliasColumn->alias;
    return field;
}

} // namespace

QBColumnSelectionView::QBColumnSelectionView(QBEngine_MAC* engine, PickerContents contents, QWidget* parent)
    : QWidget(parent), _engine(engine), _contents(std::move(contents)), _tabView(new QTabWidget),
      _outlineView(new QBItemBasedOutlineView), _aggregateView(new QBBaseView), _aggregateComboBox(new QComboBox),
      _customTextView(new QBColumnSelectionTextView)
{
    setupUI();
    // Without an engine the tree stays empty, but the text tab still works.
    if (!engine)
        return;
    _fetchSubscription = observeNotification(IdentifierCandidateChildrenUpdateDidEndNotification, engine->identifier(),
                                             [this](const Notification&) { prepareObjectTreeNodes(); });
    prepareObjectTreeNodes();
}

void QBColumnSelectionView::setupUI()
{
    _aggregateComboBox->setEditable(true);
    _aggregateComboBox->setInsertPolicy(QComboBox::NoInsert);
    _aggregateComboBox->setCompleter(nullptr);
    _aggregateComboBox->setAccessibleName(localizedText("Aggregate"));
    _aggregateComboBox->lineEdit()->setPlaceholderText(localizedText("None"));
    Theme::outlineField(*_aggregateComboBox);
    _aggregateView->setBorderEdge(QBBaseView::TopEdge);
    _aggregateView->useThemeBorderColor();
    _aggregateView->hide();
    auto* aggregateRow = new QHBoxLayout(_aggregateView);
    aggregateRow->setContentsMargins(QMargins() + AggregateMargin);
    aggregateRow->addWidget(new QLabel(localizedText("Aggregate") + ':'));
    aggregateRow->addWidget(_aggregateComboBox, 1);

    // The aggregate wraps a node, never the text, so it is part of the tree's tab.
    auto* treePage = new QWidget;
    stackWithoutGaps(new QVBoxLayout(treePage), {_outlineView, _aggregateView});

    const bool picksSources = _contents.kind == PickerContents::Sources;
    _customTextView->setPlaceholderText(picksSources ? localizedText("Table expression or SELECT statement")
                                                     : localizedText("SQL expression"));
    _customTextView->setAccessibleName(_customTextView->placeholderText());
    _tabView->addTab(treePage, picksSources ? localizedText("Table") : localizedText("Field"));
    _tabView->addTab(_customTextView, picksSources ? localizedText("Expression") + '/' + localizedText("Subquery")
                                                   : localizedText("Custom"));
    auto* tabBar = new QBTabBarView;
    tabBar->setTabView(_tabView);
    stackWithoutGaps(new QVBoxLayout(this), {tabBar, _tabView});

    setFocusProxy(_outlineView);
    connect(_tabView, &QTabWidget::currentChanged, this, &QBColumnSelectionView::tabDidChange);
    connect(_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QBColumnSelectionView::takeSelectionAsPick);
    // Clicking the row that is already selected changes no selection, so the click takes the pick
    // itself before it asks to close. This lets a user confirm a preselected row as a deliberate
    // choice.
    _outlineView->setSingleClickAction([this](QBItemBasedOutlineView&) {
        takeSelectionAsPick();
        tryToClose();
    });
}

void QBColumnSelectionView::setSupportAggregate(bool support)
{
    _aggregateView->setVisible(support);
    // The list is filled once, when the row is first shown with an engine; later calls only toggle
    // visibility.
    if (!support || !_engine || _aggregateComboBox->count() > 0)
        return;
    // The empty entry takes an aggregate away again.
    const QString shown = _aggregateComboBox->currentText();
    _aggregateComboBox->addItem({});
    _aggregateComboBox->addItems(
        QBTopLevelElementPanelViewController::obtainAggregateListForDatabaseType(_engine->databaseType()));
    // The first entry added to an empty combo box becomes current and overwrites the edit text, so
    // an aggregate that was preset before the list was filled is put back here.
    _aggregateComboBox->setEditText(shown);
}

void QBColumnSelectionView::presetWithComponent(AbstractQueryComponent* component)
{
    _targetComponent = component;
    // A choice made for an earlier component must not outrank the new one in selectCurrentNode.
    _pick.reset();
    if (const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(component)) {
        _aggregateComboBox->setEditText(toQString(field->aggregate));
    } else if (const auto* column = dynamic_cast<const SQLAnyExpressionColumnComponent*>(component)) {
        _customTextView->setString(column->expression);
        selectTab(TextTab);
    } else if (const auto* source = dynamic_cast<const SQLAnyExpressionSourceComponent*>(component)) {
        _customTextView->setString(source->expression);
        selectTab(TextTab);
    }
    selectCurrentNode();
}

QBColumnSelectionView::Tab QBColumnSelectionView::selectedTab() const
{
    // The enum values must match the order in which setupUI adds the tabs.
    return static_cast<Tab>(_tabView->currentIndex());
}

void QBColumnSelectionView::selectTab(Tab tab)
{
    _tabView->setCurrentIndex(tab);
}

bool QBColumnSelectionView::hasChoice() const
{
    return selectedTab() == TreeTab ? _outlineView->selectedItem() != nullptr : !isBlank(_customTextView->string());
}

// Takes the column from the shown tab alone; a choice left in the other tab is ignored. Alias and
// direction are carried over only once there is a new column, so an unchanged row still gives
// null.
std::unique_ptr<SQLAbstractColumnComponent> QBColumnSelectionView::pickedColumn() const
{
    std::unique_ptr<SQLAbstractColumnComponent> column;
    if (selectedTab() == TreeTab)
        column = pickedField();
    else if (const auto text = pickedText())
        column = std::make_unique<SQLAnyExpressionColumnComponent>(*text);

    const auto* preset = dynamic_cast<const SQLAbstractColumnComponent*>(_targetComponent.get());
    if (column && preset) {
        column->alias = preset->alias;
        // A typed key that says how it sorts takes no direction after it.
        if (preset->orderDirection() != OrderDirectionNone &&
            !(_engine && Tools::SQL::holdsOwnDirection(*column, _engine->databaseType())))
            column->setOrderDirection(preset->orderDirection());
    }
    return column;
}

std::unique_ptr<SQLAbstractSourceComponent> QBColumnSelectionView::pickedSource() const
{
    std::unique_ptr<SQLAbstractSourceComponent> source;
    if (selectedTab() == TextTab) {
        if (const auto text = pickedText())
            source = std::make_unique<SQLAnyExpressionSourceComponent>(*text);
    } else if (_pick && !_pick->table.empty() && _pick != Identity::of(_targetComponent, _engine)) {
        // The check for an empty table above guards the split below: {s, t} becomes the qualifiers
        // {s} and the name t, while an empty path would have no last element. Picking the table
        // that is already in place gives no source.
        const NamePath& table = _pick->table;
        source = std::make_unique<SQLIdentifierSourceComponent>(NamePath(table.begin(), table.end() - 1), table.back());
    }

    const auto* preset = dynamic_cast<const SQLAbstractSourceComponent*>(_targetComponent.get());
    if (source && preset)
        source->alias = preset->alias;
    return source;
}

std::optional<std::string> QBColumnSelectionView::pickedText() const
{
    // Unchanged text gives nothing, even when it was preset. If the user replaces 5 by two blanks,
    // a condition gets an empty string, which differs from no result, while the other kinds get
    // nothing.
    const std::string text = _customTextView->string();
    if (!_customTextView->isChanged() || (isBlank(text) && _contents.kind != PickerContents::Condition))
        return {};
    // Blanks and line breaks around a text mean nothing to a server, and a text read back has none.
    return std::string(Tools::String::trimmed(text));
}

// A new field arises from a different node or from a different aggregate. The aggregate row is
// tested with isHidden because isVisible would also be false whenever the picker's window is not
// shown, and the aggregate would then be lost.
std::unique_ptr<SQLFieldColumnComponent> QBColumnSelectionView::pickedField() const
{
    const auto* preset = dynamic_cast<const SQLFieldColumnComponent*>(_targetComponent.get());
    // Without the Aggregate control no aggregate can be seen, so a picked field takes none along.
    const bool showsAggregate = !_aggregateView->isHidden();
    const std::string aggregate =
        showsAggregate ? _aggregateComboBox->currentText().trimmed().toStdString() : std::string();

    std::unique_ptr<SQLFieldColumnComponent> field;
    // With SUM preset on a bound field, picking another node makes a new field with the shown
    // aggregate. Keeping the node but typing AVG copies the field's name and sets AVG. Keeping
    // both gives null, and so does a picked node whose component has expired.
    if (_pick && !(preset && isBoundTo(*preset, *_pick, _engine)))
        field = makeFieldColumn(*_pick);
    else if (preset && showsAggregate && aggregate != preset->aggregate)
        field = copyOfName(*preset);

    // An alias stands for its column together with that column's aggregate.
    if (field && !field->aliasColumn)
        field->aggregate = aggregate;
    return field;
}

QSize QBColumnSelectionView::sizeHint() const
{
    return PreferredSize;
}

void QBColumnSelectionView::showEvent(QShowEvent*)
{
    // Only now does the tree know how many rows it has room for.
    selectCurrentNode();
}

void QBColumnSelectionView::keyPressEvent(QKeyEvent* event)
{
    if (isReturnKey(*event) && _aggregateComboBox->hasFocus())
        tryToClose();
    else
        QWidget::keyPressEvent(event);
}

void QBColumnSelectionView::tabDidChange()
{
    setFocusProxy(selectedTab() == TreeTab ? static_cast<QWidget*>(_outlineView) : _customTextView);
    // A preset can switch tabs before the picker is shown. Then only the focus proxy changes, and
    // the focus is not taken from another widget.
    if (isVisible())
        setFocus();
}

void QBColumnSelectionView::takeSelectionAsPick()
{
    // Selections made while the flag is set come from the code and not from the user, so they do
    // not count as picks. An empty selection leaves the last pick standing, which lets a rebuild
    // find it again.
    if (const auto* node = asNode(_outlineView->selectedItem()); node && !_isUpdatingTree)
        _pick = node->identity();
}

void QBColumnSelectionView::tryToClose()
{
    if (!_canCloseFunction || _canCloseFunction())
        postNotification(QBInputPopoverCloseDidRequestNotification, this);
}

// Rebuilds the tree and keeps selection and scroll position where it can. It runs at construction
// and again for each answer, so it may start while an earlier run is still waiting inside a
// request.
void QBColumnSelectionView::prepareObjectTreeNodes()
{
    // An answer that arrives during the loop below returns here at once. Nothing is lost, since
    // the loop builds the tree again after every round that requested something.
    if (_isUpdatingTree || !_engine)
        return;
    const QScopedValueRollback updating(_isUpdatingTree, true);

    // With hooks that run a job at once, the answers are there as soon as they have been asked for.
    PickerTree tree = PickerTree::build(*_engine, _contents);
    // Each round may uncover new gaps: loading a schema can reveal tables that need loading in
    // turn. The loop ends because a path or subquery is requested only once, so a round with
    // nothing new returns false even if answers are still outstanding.
    while (requestWhatIsMissing(tree))
        tree = PickerTree::build(*_engine, _contents);

    // Must be read before the items are replaced, as must the scroll position.
    const bool hadSelection = _outlineView->selectedItem();
    const int scrollPosition = _outlineView->verticalScrollBar()->value();
    _outlineView->setTopLevelItems(std::move(tree.nodes));
    for (const auto& item : _outlineView->topLevelItems())
        _outlineView->expandItem(item.get());
    selectCurrentNode();
    // The old position is restored unless a selection has just appeared for the first time; then
    // the view stays where selecting the row has put it.
    if (hadSelection || !_outlineView->selectedItem()) {
        // A scroll bar clamps its value to its current range, so the new rows must be laid out
        // before the old position is set.
        _outlineView->doItemsLayout();
        _outlineView->verticalScrollBar()->setValue(scrollPosition);
    }
}

bool QBColumnSelectionView::requestWhatIsMissing(const PickerTree& tree)
{
    // Without an updater nothing is requested, subquery fields included, and the tree stays as
    // built.
    if (!_engine->hasIdentifierCandidateChildrenUpdater())
        return false;

    bool requested = false;
    for (const NamePath& path : tree.unloadedCandidates) {
        if (_requestedCandidates.insert(path).second) {
            _engine->addRefreshIdentifierCandidateChildrenRequest(path, false);
            requested = true;
        }
    }
    // All paths are queued first and then refreshed with a single call.
    if (requested)
        _engine->refreshRequestedIdentifierCandidateChildren(true);

    for (const auto& subquery : tree.subqueries) {
        if (_requestedSubqueries.insert(subquery.id()).second) {
            // The answer may come after the picker has been destroyed, so the callback holds a
            // guarded pointer. If it comes at once, the rebuild it asks for is skipped and the
            // caller's loop does the work.
            Tools::obtainAndFetchSubqueryFieldList(_engine, subquery, [picker = QPointer(this)](auto*, const auto&) {
                if (picker)
                    picker->prepareObjectTreeNodes();
            });
            requested = true;
        }
    }
    return requested;
}

void QBColumnSelectionView::selectCurrentNode()
{
    // The rollback restores the previous value and not simply false, so a call from
    // prepareObjectTreeNodes leaves the flag set for the rest of that run.
    const QScopedValueRollback updating(_isUpdatingTree, true);
    // The user's pick takes precedence over the preset component. If neither gives an identity, as
    // with an expression column, the selection is left alone.
    if (const auto wanted = _pick ? _pick : Identity::of(_targetComponent, _engine))
        _outlineView->selectOutlineViewItem(findNode(_outlineView->topLevelItems(), *wanted));
}

} // namespace QB
