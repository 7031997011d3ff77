/*
 * Connects the engine, the drawer and the object tree. Notices from the engine reach the
 * synchronizer, which brings the drawer up to date, while requests from the diagram go through the
 * callbacks of _requests, two of which are replaced here. A table from the tree is added to FROM
 * at once, but its joins wait in _fetchingDroppedIdentifiers until its fields are known. The
 * synchronizer is made in engineDidSet, so the entry points that may be called earlier test
 * engine() first.
 */
#include "window/diagram/QBDiagramPanelViewController.h"

#include "controls/Bar.h"
#include "controls/Conversions.h"
#include "controls/QBBlueGlowTabBarButton.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/sources/SQLIdentifierSourceComponent.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/SourceEdits.h"
#include "diagram/drawer/QBGXDiagramDrawer_MAC.h"
#include "diagram/drawer/QBGXUIView.h"
#include "editors/panels/FromEdits.h"
#include "window/QBDiagramObjectTreePanelViewController.h"
#include "window/diagram/DiagramRequests.h"
#include "window/diagram/DiagramSynchronizer.h"
#include "window/diagram/QBDiagramPanelDropAcceptingView.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>

namespace QB {

namespace {

/// As hosts store them, and as the keys of the buttons' titles.
constexpr char TableMode[] = "Table";
constexpr char FieldMode[] = "Field";

} // namespace

// Members are initialised in the order of their declaration, so _gxView has to stay declared
// before _dropView, which is built around it.
QBDiagramPanelViewController::QBDiagramPanelViewController(QWidget* parent)
    : QBBasePanelViewController(parent), _header(new Bar), _gxView(new QBGXUIView),
      _dropView(new QBDiagramPanelDropAcceptingView(_gxView))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(_header);
    column->addWidget(_dropView, 1);

    setUpDrawer();
    setUpRelationButtons();

    connect(_dropView, &QBDiagramPanelDropAcceptingView::tableDropped, this, [this](auto* table, QPoint position) {
        if (engine()) {
            // mapFrom needs _dropView to be an ancestor of the document view. The edit captures
            // `table` by reference, so it must not be kept beyond this call.
            _synchronizer->placeNewItemAt(_gxView->documentView()->mapFrom(_dropView, position),
                                          [&] { dropIdentifierToDiagram(table); });
        }
    });
}

// Defined here because the header only forward-declares the types held by the unique_ptrs. Members
// go in reverse order, so the synchronizer is destroyed before the drawer it refers to, and the
// drawer before _requests.
QBDiagramPanelViewController::~QBDiagramPanelViewController() = default;

// The callbacks are a local copy: the two that need the drop view or the synchronizer are set on
// it before setupDiagram receives it, so later changes to them have to be made above that call.
void QBDiagramPanelViewController::setUpDrawer()
{
    _requests = std::make_unique<DiagramRequests>(*this, *_gxView->documentView());
    DiagramRequests::Callbacks callbacks = _requests->callbacks();
    callbacks.changeDiagramHintVisibility = [this](bool isEmpty) { _dropView->setShowsHint(isEmpty); };
    callbacks.refreshItemComponents = [this](const auto& sources) {
        if (engine())
            _synchronizer->refreshItemComponents(sources);
    };
    _drawer = std::make_unique<QBGXDiagramDrawer_MAC>();
    _drawer->setupDiagram(_gxView, callbacks);
}

void QBDiagramPanelViewController::setUpRelationButtons()
{
    _header->row()->addStretch();
    _header->row()->addWidget(new QLabel(localizedText("Relations") + ':'));
    // A QButtonGroup is exclusive by default: checking one button releases the other, which is why
    // relationMode() needs to look at only one of them.
    auto* group = new QButtonGroup(this);
    const auto addButton = [&](const char* title, const char* toolTip, void (QBGXDiagramDrawer::*switchMode)()) {
        auto* button = new QBBlueGlowTabBarButton;
        button->setText(localizedText(title));
        button->setToolTip(localizedText(toolTip));
        group->addButton(button);
        _header->row()->addWidget(button);
        // std::invoke dereferences the unique_ptr itself, when the click comes, and so calls the
        // chosen method on the drawer of that moment.
        connect(button, &QAbstractButton::clicked, this, [this, switchMode] { std::invoke(switchMode, _drawer); });
        return button;
    };
    _tableRelationButton =
        addButton(TableMode, "Show joins as lines between tables", &QBGXDiagramDrawer::switchToTableRelationMode);
    _fieldRelationButton =
        addButton(FieldMode, "Show joins as lines between fields", &QBGXDiagramDrawer::switchToFieldRelationMode);
    _tableRelationButton->setChecked(true);
}

void QBDiagramPanelViewController::setHeaderView(QWidget* view)
{
    // Index 0 puts the view before the stretch, the label and the buttons, and its stretch factor
    // of 1 lets it take the spare width.
    _header->row()->insertWidget(0, view, 1);
}

void QBDiagramPanelViewController::setPartnerObjectTree(QBDiagramObjectTreePanelViewController* tree)
{
    _dropView->setPartnerObjectTree(tree);
    // An activated table goes straight to dropIdentifierToDiagram without placeNewItemAt, as it
    // has no drop position.
    connect(tree, &QBDiagramObjectTreePanelViewController::tableActivated, this,
            &QBDiagramPanelViewController::dropIdentifierToDiagram);
}

QString QBDiagramPanelViewController::relationMode() const
{
    return _fieldRelationButton->isChecked() ? FieldMode : TableMode;
}

void QBDiagramPanelViewController::setRelationMode(const QString& mode)
{
    // click() rather than setChecked(), because the drawer is switched by the clicked signal,
    // which setChecked() does not emit.
    if (mode == FieldMode)
        _fieldRelationButton->click();
    else if (mode == TableMode)
        _tableRelationButton->click();
}

QString QBDiagramPanelViewController::layoutJSONString()
{
    return engine() ? toQString(_synchronizer->layoutJSONString()) : QString();
}

void QBDiagramPanelViewController::setLayoutJSONString(const QString& text)
{
    if (engine())
        _synchronizer->setLayoutJSONString(text.toStdString());
}

const QBGXDiagramDrawer& QBDiagramPanelViewController::drawer() const
{
    return *_drawer;
}

// Following the engine

void QBDiagramPanelViewController::engineDidSet()
{
    // The drawer gets its engine before the synchronizer fills it. The update at the end shows a
    // query that the engine already holds, for which no notice would come.
    _drawer->setEngine(engine());
    _synchronizer = std::make_unique<DiagramSynchronizer>(*engine(), *_drawer);

    using Self = QBDiagramPanelViewController;
    observeEngine(TopLevelQueryComponentElementDidModifyNotification,
                  std::bind_front(&Self::topLevelElementModified, this));
    observeEngine(TopLevelQueryComponentLayerDidChangeNotification, [this](const Notification&) { layerDidChange(); });
    observeEngine(IdentifierCandidateChildrenUpdateDidEndNotification, std::bind_front(&Self::fetchDidEnd, this));
    observeEngine(ComponentIdentifierDidUpdateNotification, std::bind_front(&Self::componentIdentifierDidUpdate, this));
    observeEngine(CurrentSchemaDidChangeNotification,
                  [this](const Notification&) { _synchronizer->updateTablesOfCurrentSchema(); });

    _synchronizer->updateAllSourceComponentInDiagram();
}

void QBDiagramPanelViewController::topLevelElementModified(const Notification& notification)
{
    if (namesElement(notification, TopLevelQueryComponentElementFrom))
        _synchronizer->updateAllSourceComponentInDiagram();
    else if (namesElement(notification, TopLevelQueryComponentElementSelect))
        _synchronizer->updateFieldSelectionOfAllComponents();
    // Runs after the update above, so that a waiting layout finds the items it is to arrange, and
    // for a change to any element, not just FROM or SELECT.
    _synchronizer->applyWaitingLayout();
}

void QBDiagramPanelViewController::layerDidChange()
{
    _requests->cancelEditor();
    // Tables still waiting for their fields belong to the layer being left; without this, a fetch
    // that ends later would go on to join them.
    _fetchingDroppedIdentifiers.clear();
    runOnMainThread([this] { _synchronizer->updateAllSourceComponentInDiagram(); });
}

void QBDiagramPanelViewController::fetchDidEnd(const Notification& notification)
{
    const auto* candidate = notification.pointer<QBIdentifierCandidate>(IdentifierCandidateNotificationKeyCandidate);
    runOnMainThread([this, candidate] {
        // The items get their new fields before the joins are made, since a join may be drawn
        // between fields.
        _synchronizer->updateAllComponentsUsingIdentifier(candidate);
        flushFetchingDroppedIdentifiers(candidate);
    });
}

void QBDiagramPanelViewController::componentIdentifierDidUpdate(const Notification& notification)
{
    auto* component = notification.pointer<AbstractQueryComponent>(ComponentIdentifierNotificationKeyComponent);
    // The weak reference is taken before the hand-over to the main thread, so a source deleted in
    // between arrives as null. A component that is no source gives null too, and the synchronizer
    // ignores both.
    const WeakRef source = dynamic_cast<SQLAbstractSourceComponent*>(component);
    runOnMainThread([this, source] { _synchronizer->updateIdentifierOfComponent(source); });
}

// Tables from the object tree

void QBDiagramPanelViewController::dropIdentifierToDiagram(QBIdentifierCandidate* candidate)
{
    if (!engine() || !candidate || !isTableLike(candidate->type))
        return;
    const WeakRef source = Tools::Identifier::addIdentifierComponentToExpression(engine(), this, candidate);
    // Listed before the fetch begins, so that its end finds the entry however soon it comes. For a
    // table without children the entry waits until fetchDidEnd names the same candidate; with
    // children present there is nothing to fetch, and it is flushed at once.
    _fetchingDroppedIdentifiers.push_back({candidate, source});
    if (candidate->children.empty())
        FromEdits::fetchFields(*engine(), source);
    else
        flushFetchingDroppedIdentifiers(candidate);
}

void QBDiagramPanelViewController::flushFetchingDroppedIdentifiers(const QBIdentifierCandidate* candidate)
{
    const auto isFetched = [candidate](const DroppedTable& table) { return table.candidate == candidate; };
    // The loop runs over a copy, and the fetched entries leave the list before any join is made.
    // Should an edit lead back here, the loop stays valid and no table is joined twice. A table
    // dropped twice before its fetch ends has two entries, and both are handled in this one pass.
    const std::vector<DroppedTable> dropped = _fetchingDroppedIdentifiers;
    std::erase_if(_fetchingDroppedIdentifiers, isFetched);
    for (const DroppedTable& table : dropped) {
        // The source is null if it was removed from the query while its fields were being fetched.
        if (isFetched(table) && table.source)
            Tools::SQL::makeJoinLinkByForeignKeyIfNecessary(engine(), this, table.source);
    }
}

} // namespace QB
