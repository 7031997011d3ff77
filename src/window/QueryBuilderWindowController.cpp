/*
 * Assembles the modal query builder window: object tree, diagram, clause tabs and SQL preview in
 * panes above a row of buttons, all working on the engine given to setEngine(). Notifications
 * connect the parts: a click in the navigation bar pops layers off the engine, and the engine's
 * layer notices rebuild that bar. The saved window layout is applied when the window is first
 * shown, and from then on it is read from the live window. Cancel, Build and Build and Run all end
 * in done(), the latter two after a validity check that may ask the user first.
 */
#include "window/QueryBuilderWindowController.h"

#include "controls/Alerts.h"
#include "controls/Bar.h"
#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBNavigationBar.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/DisplayTexts.h"
#include "core/tools/Validation.h"
#include "window/ClauseTabs.h"
#include "window/QBDiagramObjectTreePanelViewController.h"
#include "window/QBQueryPreviewBasicPanelViewController.h"
#include "window/WindowPanes.h"
#include "window/diagram/QBDiagramPanelViewController.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <ranges>

namespace QB {

namespace {

// Used for both reading and writing the preferences; with another key, a relation mode stored
// earlier would no longer be found.
constexpr char RelationModeKey[] = "QB.RelationMode";

/// Popovers lie within the window, which thus has to have room for the largest.
constexpr QSize MinimumSize(760, 520);
constexpr int ButtonBarPadding = 8;

// The layout is installed on the widget, which owns it from then on.
QVBoxLayout* makeSeamlessLayout(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    return layout;
}

} // namespace

QueryBuilderWindowController::QueryBuilderWindowController(QWidget* parent)
    : QDialog(parent, Qt::Window), _objectTreePanel(new QBDiagramObjectTreePanelViewController),
      _diagramPanel(new QBDiagramPanelViewController), _navigationBar(new QBNavigationBar), _clauseTabs(new ClauseTabs),
      _previewContainer(new QWidget)
{
    setWindowTitle(localizedText("Query Builder"));
    setModal(true);
    setMinimumSize(MinimumSize);
    setPalette(Theme::palette());

    _diagramPanel->setHeaderView(_navigationBar);
    _diagramPanel->setPartnerObjectTree(_objectTreePanel);
    // setPreviewPanel() adds the panel to this layout, so the layout has to exist before the next
    // call.
    makeSeamlessLayout(_previewContainer);
    setPreviewPanel(new QBQueryPreviewBasicPanelViewController);

    _panes = new WindowPanes(_objectTreePanel, _diagramPanel, _clauseTabs, _previewContainer);
    QVBoxLayout* layout = makeSeamlessLayout(this);
    layout->addWidget(_panes, 1);
    // The button bar takes its two toggles from the panes, so the panes have to be created first.
    layout->addWidget(makeButtonBar());

    observe(String::ThemeDidChangeNotification, nullptr, [this](const Notification&) {
        setPalette(Theme::palette());
        update();
    });
    observe(QBNavigationBarLayerClickedNotification, _navigationBar,
            [this](const Notification& click) { returnToLayer(click.value(QBNavigationBarLayerKey).intValue()); });
    // Tied to this window as the notice's object. A request without a target leaves the tabs as
    // they are.
    observe(PanelJumpDidRequestNotification, this, [this](const Notification& request) {
        if (const QBVariant target = request.value(PanelJumpTargetKey); !target.isNull())
            _clauseTabs->selectTabWithRepresentedElement(target.intValue());
    });
}

// Hiding has to happen in this body, while the subscriptions still exist; the base class
// destructor runs only after the members are gone.
QueryBuilderWindowController::~QueryBuilderWindowController()
{
    // Open popovers complete on this, and their blocks may well post notices that the window still has to hear.
    hide();
}

// The engine must not be null, as its identifier is read for the subscription.
void QueryBuilderWindowController::setEngine(QBEngine_MAC* engine)
{
    _engine = engine;
    _objectTreePanel->setEngine(engine);
    _diagramPanel->setEngine(engine);
    _clauseTabs->setEngine(engine);
    _previewPanel->setEngine(engine);

    observe(TopLevelQueryComponentLayerDidChangeNotification, engine->identifier(),
            [this](const Notification&) { updateNavigationBar(); });
    // The engine may come with subqueries already open, for which no further notice would arrive.
    updateNavigationBar();
}

QBEngine_MAC* QueryBuilderWindowController::engine() const
{
    return _engine;
}

void QueryBuilderWindowController::setAllowBuildAndRun(bool allow)
{
    _buildAndRunButton->setVisible(allow);
}

void QueryBuilderWindowController::setPreviewPanel(QBQueryPreviewBasicPanelViewController* panel)
{
    // Passing the present panel again must do nothing, since the next step would delete the very
    // panel that is being installed.
    if (!panel || panel == _previewPanel)
        return;
    // The window takes ownership of the new panel and deletes the old one, which also leaves the
    // container's layout by that. References to the previous panel are invalid afterwards.
    delete std::exchange(_previewPanel, panel);
    _previewContainer->layout()->addWidget(panel);
    panel->setEngine(engine());
}

void QueryBuilderWindowController::setDiagramLayoutJSONString(const QString& layout)
{
    _diagramPanel->setLayoutJSONString(layout);
}

QString QueryBuilderWindowController::diagramLayoutJSONString()
{
    return _diagramPanel->layoutJSONString();
}

QVariantMap QueryBuilderWindowController::windowLayoutDictionary() const
{
    // Before the first showing the window's geometry means nothing yet, so the stored dictionary
    // goes back unchanged and a window that was never shown does not overwrite the saved layout.
    if (!_isLayoutApplied)
        return _windowLayoutDictionary;

    WindowLayout layout;
    // Full screen counts as maximized, so such a window comes back maximized.
    layout.isMaximized = isMaximized() || isFullScreen();
    // At the place of the window manager's frame, or a window at the top of the screen would come back with its title
    // bar above it, out of reach. The normal geometry keeps the place that it was given.
    layout.frame = layout.isMaximized && normalGeometry().isValid() ? normalGeometry() : QRect(pos(), size());
    _panes->store(layout);
    return layout.toDictionary();
}

void QueryBuilderWindowController::loadGlobalPreferences(const QVariantMap& preferences)
{
    _diagramPanel->setRelationMode(preferences.value(RelationModeKey).toString());
}

QVariantMap QueryBuilderWindowController::globalPreferences() const
{
    return {{RelationModeKey, _diagramPanel->relationMode()}};
}

void QueryBuilderWindowController::setVisible(bool visible)
{
    // The flag is touched only when the window is to be shown, so an earlier call with false does
    // not use up the first showing. The layout is applied before the base class shows the window,
    // which thus appears in its place at once.
    if (visible && !std::exchange(_isLayoutApplied, true)) {
        applyWindowLayoutDictionary();
        _objectTreePanel->setFocus();
    }
    QDialog::setVisible(visible);
}

void QueryBuilderWindowController::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // This event comes both when the window becomes active and when it stops being so; only the
    // former matters here.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // A message that came before the window was shown, or while it was away, is still open and waits for an answer:
    // it takes the keys, so that Return answers it.
    for (QMessageBox* box : findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        // Put off until the current activation has been handled. The box is the timer's context,
        // so nothing is called if it is deleted before then.
        if (box->isVisible() && box->isModal())
            QTimer::singleShot(0, box, [box] { box->activateWindow(); });
    }
}

void QueryBuilderWindowController::done(int result)
{
    // Posted while the dialog is still open, and for Cancel too, since reject() ends here as well.
    postNotification(QBWindowReadyToCloseNotification, this);
    QDialog::done(result);
}

bool QueryBuilderWindowController::focusNextPrevChild(bool next)
{
    focusNextTabStopIn(this, next);
    // Reports the key as handled in every case, so Qt does not go on to look for a widget to focus
    // by its own order.
    return true;
}

// Only a fresh Return outside the panes reaches QDialog, which clicks the button that is the
// default at that moment. Other keys that arrive here, Escape among them, are dropped, so QDialog
// never gets to reject on them.
void QueryBuilderWindowController::keyPressEvent(QKeyEvent* event)
{
    // Escape closes popovers and menus, and pressing it once too often must not throw the query away. Nor does a held
    // Return, or one in the panes, end the window.
    if (isReturnKey(*event) && !event->isAutoRepeat() && !_panes->isAncestorOf(focusWidget()))
        QDialog::keyPressEvent(event);
}

QWidget* QueryBuilderWindowController::makeButtonBar()
{
    auto* bar = new Bar(QBBaseView::TopEdge, this);
    // Adding a number to empty margins sets all four sides to it, here 8.
    bar->row()->setContentsMargins(QMargins() + ButtonBarPadding);
    bar->row()->addWidget(_panes->treeToggle());
    bar->row()->addWidget(_panes->previewToggle());
    bar->row()->addStretch();

    // The minimum width adds the padding on both sides: a button that asks for 60 gets at least
    // 76.
    const auto addButton = [&](const char* title, std::function<void()> action) {
        auto* button = new QPushButton(localizedText(title));
        button->setMinimumWidth(button->sizeHint().width() + 2 * ButtonBarPadding);
        bar->row()->addWidget(button);
        connect(button, &QPushButton::clicked, this, std::move(action));
        return button;
    };
    addButton("Cancel", [this] { reject(); });
    _buildAndRunButton = addButton("Build and Run", [this] { build(ResultBuildAndRun); });
    // Stays hidden until setAllowBuildAndRun() shows it.
    _buildAndRunButton->hide();
    addButton("Build", [this] { build(ResultBuild); })->setDefault(true);
    return bar;
}

void QueryBuilderWindowController::applyWindowLayoutDictionary()
{
    // The window's own screen comes first because the standard layout is made for the front entry.
    // The loop adds it once more among the others.
    QList<QRect> screenAreas{screen()->availableGeometry()};
    for (const QScreen* other : QGuiApplication::screens())
        screenAreas.append(other->availableGeometry());

    WindowLayout layout = WindowLayout::standard(screenAreas.front());
    // Reads the stored values over the standard layout, so this order must stay. A stored frame of
    // 700 by 600 is then widened to 760 by 600.
    layout.read(_windowLayoutDictionary);
    layout.frame.setSize(layout.frame.size().expandedTo(MinimumSize));
    // On a screen smaller than that, the buttons at the bottom have to stay within reach all the same.
    setMinimumSize(MinimumSize.boundedTo(layout.keepOnScreen(screenAreas).size()));

    // The minimum had to be lowered before this. With 700 by 480 left on a small screen, resize()
    // would otherwise be held at 760 by 520.
    resize(layout.frame.size());
    move(layout.frame.topLeft());
    // Comes after the normal size and place are set, so that leaving the maximized state has a
    // frame to return to.
    if (layout.isMaximized)
        setWindowState(Qt::WindowMaximized);
    _panes->apply(layout);
}

void QueryBuilderWindowController::updateNavigationBar()
{
    QStringList names;
    // The engine is tested in the condition, so without one the list stays empty. Layer 0 alone
    // gives one name and hides the bar; an open subquery gives two and shows it.
    for (int layer = 0; engine() && layer <= engine()->currentTopLevelQueryComponentLayer(); ++layer)
        names.append(toQString(engine()->topLevelQueryComponentLayerName(layer)));
    _navigationBar->setLayerNames(names);
    _navigationBar->setVisible(names.size() > 1);
}

void QueryBuilderWindowController::returnToLayer(int layer)
{
    // From layer 3, a click on layer 1 pops twice. A negative number counts as 0, so the outermost
    // query is never popped, and a click on the current layer does nothing.
    while (engine() && engine()->currentTopLevelQueryComponentLayer() > std::max(layer, 0))
        engine()->popCurrentLayerTopLevelQueryComponent();
}

void QueryBuilderWindowController::build(Result result)
{
    postNotification(QBWindowReadyToBuildNotification, this);
    if (engine())
        postNotification(QBInvalidElementCountDidChangeNotification, engine()->identifier());
    // The panels show every mark from now on. Build asks the checks themselves, whatever a panel holds back.
    if (!engine() || !Tools::Validation::hasInvalidComponents(engine(), this)) {
        // Reached without a question when there is no engine or when the check finds nothing.
        done(result);
        return;
    }

    QMessageBox* warning = alertWithTitle(this, localizedText("Warning"), localizedText("Build"),
                                          localizedText("Cancel"), buildWarningText());
    makeAlternativeButtonDefault(*warning);
    // Only the button with the accept role ends the window. Any other way of closing the warning
    // leaves the query open for further work.
    connect(warning, &QMessageBox::finished, this, [this, warning, result] {
        if (warning->buttonRole(warning->clickedButton()) == QMessageBox::AcceptRole)
            done(result);
    });
    // Returns at once, so build() is over before the user answers and the result has to travel in
    // the connection above.
    warning->open();
}

QString QueryBuilderWindowController::buildWarningText()
{
    constexpr int MostLines = 8;
    QString text =
        localizedText("Some possible issues are detected in the SQL. Are you sure you want to build anyway?");
    // Needs an engine; build() asks for this text only after its check has found one.
    const std::vector<Tools::Validation::MarkedClause> clauses = Tools::Validation::markedClauses(engine(), this);
    if (!clauses.empty())
        text += '\n';
    for (const auto& clause : clauses | std::views::take(MostLines)) {
        QString place = clauseTitle(clause.element);
        // The innermost subquery first: "WHERE of subquery t in s".
        for (auto alias = clause.subqueries.rbegin(); alias != clause.subqueries.rend(); ++alias) {
            // For the subqueries s and t, outermost first, the loop starts at t with "of subquery"
            // and goes on to s with "in". A clause of the outermost query has no subqueries and
            // keeps its bare title.
            const QString name = alias->empty() ? localizedText("(without alias)") : toQString(*alias);
            place += ' ' + (alias == clause.subqueries.rbegin() ? localizedText("of subquery") : localizedText("in")) +
                     ' ' + name;
        }
        text += '\n' + place + ": " + toQString(Tools::obtainInvalidReasonString(clause.reason));
    }
    // Ten marked clauses give eight lines and the ellipsis; exactly eight give no ellipsis.
    if (std::ssize(clauses) > MostLines)
        text += "\n…";
    return text;
}

/// The job runs through the host's main-thread hook, with a copy of the notification.
void QueryBuilderWindowController::observe(std::string_view name, const void* object,
                                           const std::function<void(const Notification&)>& job)
{
    // The job is captured by value, since the function passed in is gone once the caller returns.
    // The subscription is kept with the window, so observers added here stay for its lifetime.
    _subscriptions.push_back(observeNotification(name, object, [this, job](const Notification& notification) {
        runOnMainThread(this, [job, notification] { job(notification); });
    }));
}

} // namespace QB
