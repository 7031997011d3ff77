/*
 * Shows the engine's tree of identifier candidates under a search field and has branches read when
 * they are opened. `load` only asks the engine; the outcome comes back through notifications of
 * begin and end, which empty and refill one item or, without a candidate, the whole tree. Items
 * point to the engine's candidates, and `itemOf` finds the way back from a candidate to its item.
 * An indicator lies over the tree while a refresh runs, and a timer watches for the end of it.
 */
#include "window/QBDiagramObjectTreePanelViewController.h"

#include "controls/Bar.h"
#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBResources.h"
#include "controls/QBSpinner.h"
#include "controls/Widgets.h"
#include "core/engine/QBEngine_MAC.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace QB {

namespace {

using Item = QBItemBasedOutlineViewItem;

// How often a running refresh is checked, and so about how long the indicator may outlast one
// whose end was not announced.
constexpr int LoadingWatchMilliseconds = 100;

struct CandidateItem : Item {
    CandidateItem(QBIdentifierCandidate* candidate, const QIcon& image)
        : Item(toQString(candidate->name), image), candidate(candidate)
    {}

    QBIdentifierCandidate* candidate; ///< lives as long as the engine
};

// The cast holds because the items of this tree all come from `makeItems`. No item gives no
// candidate, so a missing selection can be passed straight in.
QBIdentifierCandidate* candidateOf(const Item* item)
{
    return item ? static_cast<const CandidateItem*>(item)->candidate : nullptr;
}

QIcon imageFor(IdentifierType type, DatabaseType database)
{
    // Outside these three databases a candidate of schema type gets the database icon.
    const bool hasSchemas =
        database == DatabaseTypePostgreSQL || database == DatabaseTypeOracle || database == DatabaseTypeSQLServer;
    switch (type) {
    case IdentifierTypeSchema:
        return QBResources::qb16x16IconWithType(hasSchemas ? QB16x16IconTypeSchema : QB16x16IconTypeDatabase);
    case IdentifierTypeTable:
        return QBResources::qb16x16IconWithType(QB16x16IconTypeTable);
    case IdentifierTypeView:
        return QBResources::qb16x16IconWithType(QB16x16IconTypeView);
    case IdentifierTypeMaterializedView:
        return QBResources::qb16x16IconWithType(QB16x16IconTypeMaterializedView);
    default:
        return {};
    }
}

/// Every level that is known below `parent`.
Item::List makeItems(const QBIdentifierCandidate& parent, DatabaseType database)
{
    Item::List items;
    for (QBIdentifierCandidate* child : parent.children) {
        // Fields get no items, so a table whose fields have been read still has no children in the
        // tree.
        if (child->type == IdentifierTypeField)
            continue;
        auto item = std::make_unique<CandidateItem>(child, imageFor(child->type, database));
        // A schema that has not been read has no child items and could not be opened otherwise,
        // yet opening it is what has it read.
        item->setForceExpandable(child->type == IdentifierTypeSchema);
        item->setChildItems(makeItems(*child, database));
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

QBDiagramObjectTreePanelViewController::QBDiagramObjectTreePanelViewController(QWidget* parent)
    : QBBasePanelViewController(parent), _searchField(new QLineEdit), _outlineView(new QBItemBasedOutlineView),
      _loadingIndicator(new QBSpinner), _loadingWatch(new QTimer(this))
{
    _searchField->setPlaceholderText(localizedText("Search"));
    _searchField->setAccessibleName(localizedText("Search"));
    _searchField->setClearButtonEnabled(true);
    _searchField->addAction(QBResources::imageNamed("TB_Search"), QLineEdit::LeadingPosition);
    connect(_searchField, &QLineEdit::textChanged, _outlineView, &QBItemBasedOutlineView::filterWithString);
    auto* searchBar = new Bar;
    searchBar->row()->addWidget(_searchField);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(searchBar, 0, 0);
    layout->addWidget(_outlineView, 1, 0);
    // Put in the same cell as the tree, so that it lies over it.
    layout->addWidget(_loadingIndicator, 1, 0, Qt::AlignCenter);
    setFocusProxy(_searchField);
    setUpOutlineView();

    // A panel made just after the last notice of a refresh finds it still running, and no notice will tell of its end.
    _loadingWatch->setInterval(LoadingWatchMilliseconds);
    // Ends loading mode only, which also stops this timer; the items are left as they are.
    connect(_loadingWatch, &QTimer::timeout, this, [this] {
        if (!engine() || !engine()->isRefreshingIdentifierCandidateChildren())
            switchToLoadingMode(false);
    });
}

// Compares with the mark that the drag was given in `setUpOutlineView`.
bool QBDiagramObjectTreePanelViewController::isSourceOf(const QMimeData& drag) const
{
    return drag.data(QBDiagramObjectTreePasteBoardType) == dragMarkOf(this);
}

void QBDiagramObjectTreePanelViewController::setUpOutlineView()
{
    _outlineView->setAccessibleName(localizedText("Database objects"));
    _outlineView->setSupportDrag(true);
    _outlineView->setWriteItemToPasteboardBlock([this](const std::vector<Item*>& items, QMimeData& drag) {
        // The drag data holds only the mark, while the candidate stays in this member. Of several
        // dragged items the first alone is kept, and there must be at least one.
        _draggedCandidate = candidateOf(items.front());
        drag.setData(QBDiagramObjectTreePasteBoardType, dragMarkOf(this));
        return true;
    });
    _outlineView->setDoubleAction([this](QBItemBasedOutlineView&) {
        if (QBIdentifierCandidate* candidate = selectedCandidate(); candidate && isTableLike(candidate->type))
            emit tableActivated(candidate);
    });
    // Asks the candidate for children, not the item: a table with known fields has no child items
    // but need not be read again. A schema that turned out empty is requested again each time it
    // is opened.
    connect(_outlineView, &QBItemBasedOutlineView::itemDidExpand, this, [this](const Item* item) {
        if (engine() && candidateOf(item)->children.empty())
            load(candidateOf(item), false);
    });

    _outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_outlineView, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        showMenu(this, _outlineView->viewport()->mapToGlobal(position), [this](QMenu& menu) { fillContextMenu(menu); });
    });
}

void QBDiagramObjectTreePanelViewController::fillContextMenu(QMenu& menu)
{
    // Taken when the menu opens, so Refresh applies to this candidate even if the selection
    // changes meanwhile. Without one the action is disabled, which keeps null from reaching
    // `load`.
    const QBIdentifierCandidate* candidate = selectedCandidate();
    menu.addAction(localizedText("Refresh"), this, [this, candidate] { load(candidate, true); })->setEnabled(candidate);
}

QBIdentifierCandidate* QBDiagramObjectTreePanelViewController::selectedCandidate() const
{
    // Without an engine the items may point to candidates that are gone, so none is handed out.
    return engine() ? candidateOf(_outlineView->selectedItem()) : nullptr;
}

// Needs an engine. The request is first registered and then set going; the tree itself changes
// only in `updateDidBegin` and `updateDidEnd`.
void QBDiagramObjectTreePanelViewController::load(const QBIdentifierCandidate* candidate, bool force)
{
    engine()->addRefreshIdentifierCandidateChildrenRequest(candidate, force);
    engine()->refreshRequestedIdentifierCandidateChildren(true);
}

void QBDiagramObjectTreePanelViewController::engineDidSet()
{
    // A null candidate stands for the whole tree in both handlers.
    const auto candidateIn = [](const Notification& notification) {
        return notification.pointer<QBIdentifierCandidate>(IdentifierCandidateNotificationKeyCandidate);
    };
    observeEngine(IdentifierCandidateChildrenUpdateDidBeginNotification,
                  [this, candidateIn](const Notification& notice) { updateDidBegin(candidateIn(notice)); });
    observeEngine(IdentifierCandidateChildrenUpdateDidEndNotification,
                  [this, candidateIn](const Notification& notice) { updateDidEnd(candidateIn(notice)); });
    observeEngine(CurrentSchemaDidChangeNotification,
                  [this](const Notification&) { runOnMainThread([this] { expandCurrentSchemaOutlineItem(); }); });

    // Fills the tree at once with what the engine already knows. It has to come before the switch
    // below, because it may itself turn loading mode off while a refresh is running. The tree is
    // then disabled only if that refresh has nothing to show yet.
    updateDidEnd(nullptr);
    switchToLoadingMode(engine()->isRefreshingIdentifierCandidateChildren(),
                        engine()->identifierCandidateRootNode()->children.empty());
}

// Down or Return in the search field moves on into the tree. Other keys are ignored, so that Qt
// offers them to the parent widget.
void QBDiagramObjectTreePanelViewController::keyPressEvent(QKeyEvent* event)
{
    // Escape first ends a search, and only then reaches the window, which it cancels.
    if (event->key() == Qt::Key_Escape && !_searchField->text().isEmpty())
        _searchField->clear();
    else if (_searchField->hasFocus() && (event->key() == Qt::Key_Down || isReturnKey(*event)))
        enterTreeFromSearch();
    else
        event->ignore();
}

void QBDiagramObjectTreePanelViewController::enterTreeFromSearch()
{
    // On the first object that the search has found; without a search, on what was selected, or else the first.
    const std::vector<Item*> shown = _outlineView->shownItems();
    const QString search = _searchField->text();
    // Rows that do not contain the text themselves are passed over: with `sales` and `orders`
    // shown, a search for `ORD` selects `orders`. If no row matches, the choice is the same as
    // without a search.
    const auto found = std::ranges::find_if(shown, [&](const Item* item) {
        return !search.isEmpty() && item->name().contains(search, Qt::CaseInsensitive);
    });
    if (found != shown.end())
        _outlineView->selectOutlineViewItem(*found);
    else if (!_outlineView->selectedItem() && !shown.empty())
        _outlineView->selectOutlineViewItem(shown.front());
    _outlineView->setFocus(Qt::OtherFocusReason);
}

// Without a candidate the whole tree is emptied and disabled. With one, only its children go and
// the rest stays usable; if it has no item, just the indicator comes on.
void QBDiagramObjectTreePanelViewController::updateDidBegin(const QBIdentifierCandidate* candidate)
{
    switchToLoadingMode(true, !candidate);
    if (!candidate)
        _outlineView->setTopLevelItems({});
    else if (Item* item = itemOf(*candidate); item && !item->childItems().empty())
        item->removeAllChildItems();
}

void QBDiagramObjectTreePanelViewController::updateDidEnd(const QBIdentifierCandidate* candidate)
{
    // Tables that are read one after the other keep the indicator on until the last, rather than make it blink.
    if (!engine()->hasIdentifierCandidateRequestsAhead())
        switchToLoadingMode(false);
    Item::List items =
        makeItems(candidate ? *candidate : *engine()->identifierCandidateRootNode(), engine()->databaseType());
    // A whole new tree consists of new items, so the current schema must be selected and expanded
    // again. For a single candidate nothing is touched if there were no child items and there are
    // none now, as for a table of which only fields were read. If there were some and now are
    // none, they are removed.
    if (!candidate) {
        _outlineView->setTopLevelItems(std::move(items));
        expandCurrentSchemaOutlineItem();
    } else if (Item* item = itemOf(*candidate); item && !(items.empty() && item->childItems().empty())) {
        item->setChildItems(std::move(items));
    }
}

// Climbs to the top by way of the parents and comes back down through the items. For table
// `orders` in schema `sales` it finds `sales` among the top-level items and then `orders` among
// its children. Candidates are compared by address, not by name. The engine's root has no item of
// its own, and the result is null as soon as one level is missing.
QBItemBasedOutlineViewItem* QBDiagramObjectTreePanelViewController::itemOf(const QBIdentifierCandidate& candidate) const
{
    const Item::List* siblings = &_outlineView->topLevelItems();
    if (candidate.parent && candidate.parent != engine()->identifierCandidateRootNode()) {
        const Item* parent = itemOf(*candidate.parent);
        if (!parent)
            return nullptr;
        siblings = &parent->childItems();
    }
    const auto found =
        std::ranges::find(*siblings, &candidate, [](const auto& item) { return candidateOf(item.get()); });
    return found == siblings->end() ? nullptr : found->get();
}

void QBDiagramObjectTreePanelViewController::expandCurrentSchemaOutlineItem()
{
    // The name must match exactly, including case, and only rows that are shown are looked at.
    const QString schema = toQString(engine()->currentSchema());
    std::vector<Item*> rows = _outlineView->shownItems();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row]->name() != schema)
            continue;
        _outlineView->selectOutlineViewItem(rows[row]);
        _outlineView->expandItem(rows[row]);
        // Expanding can bring up further rows, so the list is read again. They come below the
        // expanded row, and the index stays right.
        rows = _outlineView->shownItems();
    }
}

// Reading one branch leaves the tree usable; only reading all of it disables the tree. Each switch
// to loading starts the watch, so that a refresh whose end is not announced does not leave the
// indicator on.
void QBDiagramObjectTreePanelViewController::switchToLoadingMode(bool isLoading, bool isWholeTree)
{
    _outlineView->setEnabled(!isLoading || !isWholeTree);
    _loadingIndicator->setVisible(isLoading);
    if (isLoading)
        _loadingWatch->start();
    else
        _loadingWatch->stop();
}

} // namespace QB
