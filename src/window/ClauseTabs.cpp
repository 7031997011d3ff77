/*
 * Fills a tab widget with one panel for each clause of the engine's database, and builds them
 * afresh when the engine is set or its server changes. The tab widget holds the only list of the
 * panels, so `panels()` reads it back from there. Adding and clearing tabs changes the current tab
 * as a side effect, and `_isUpdatingTab` keeps `tabDidChange` from acting on that. A real change
 * of tab posts the notification that also brings the warning signs up to date.
 */
#include "window/ClauseTabs.h"

#include "controls/Notifications.h"
#include "controls/QBResources.h"
#include "controls/QBTabBarView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "core/engine/QBEngine_MAC.h"
#include "editors/panels/QBColumnOrderSelectionPanelViewController.h"
#include "editors/panels/QBConditionPickerPanelViewController.h"
#include "editors/panels/QBRowLimitPanelViewController.h"
#include "editors/panels/QBSourceColumnSelectionPanelViewController.h"
#include "editors/panels/QBSourceSelectionPanelViewController.h"

#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace QB {

namespace {

using Panel = QBTopLevelElementPanelViewController;

// LIMIT has no tab for Oracle and SQL Server. Beyond that only the kind of database counts, so one
// that is not SQL gets no tabs at all.
bool hasClause(DatabaseType type, TopLevelQueryComponentElementEnum element)
{
    if (element == TopLevelQueryComponentElementLimit && (type == DatabaseTypeOracle || type == DatabaseTypeSQLServer))
        return false;
    return isSQLDatabase(type);
}

/// The one place that says which class edits which clause.
Panel* makeClausePanel(TopLevelQueryComponentElementEnum element)
{
    switch (element) {
    case TopLevelQueryComponentElementSelect:
        return new QBSourceColumnSelectionPanelViewController;
    case TopLevelQueryComponentElementFrom:
        return new QBSourceSelectionPanelViewController;
    case TopLevelQueryComponentElementGroupBy:
    case TopLevelQueryComponentElementOrderBy:
        return new QBColumnOrderSelectionPanelViewController;
    case TopLevelQueryComponentElementWhere:
    case TopLevelQueryComponentElementHaving:
        return new QBConditionPickerPanelViewController;
    case TopLevelQueryComponentElementLimit:
        return new QBRowLimitPanelViewController;
    }
    throw std::runtime_error("Unexpected TopLevelQueryComponentElement");
}

} // namespace

const char* clauseTitle(TopLevelQueryComponentElementEnum element)
{
    // Indexed by the enum's value, so the titles must keep the order of the enum. A value outside
    // the list gives an empty title.
    static constexpr std::array Titles{"SELECT", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY", "LIMIT"};
    return element >= 0 && element < std::ssize(Titles) ? Titles[element] : "";
}

ClauseTabs::ClauseTabs(QWidget* parent)
    : QBBasePanelViewController(parent), _tabBar(new QBTabBarView), _tabView(new QTabWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(_tabBar);
    layout->addWidget(_tabView);

    _tabBar->setTabView(_tabView);
    connect(_tabView, &QTabWidget::currentChanged, this, &ClauseTabs::tabDidChange);
}

ClauseTabs::~ClauseTabs()
{
    // Qt would delete the panels as children anyway, but without the call to
    // `performCleanUpAction` that is made here.
    discardPanels();
}

std::vector<Panel*> ClauseTabs::panels() const
{
    std::vector<Panel*> panels;
    // The cast holds because this class adds nothing but clause panels as tabs.
    for (int index = 0; index < _tabView->count(); ++index)
        panels.push_back(static_cast<Panel*>(_tabView->widget(index)));
    return panels;
}

void ClauseTabs::selectTabWithRepresentedElement(int element)
{
    for (Panel* panel : panels()) {
        if (panel->firstRepresentedElement() == element)
            _tabView->setCurrentWidget(panel);
    }
}

void ClauseTabs::engineDidSet()
{
    observeEngine(DatabaseServerDidChangeNotification, [this](const Notification&) { renewPanels(); });
    // The signs are changes to widgets, so they are handed to the main thread.
    observeEngine(QBInvalidElementCountDidChangeNotification,
                  [this](const Notification&) { runOnMainThread([this] { updateWarningSigns(); }); });
    renewPanels();
}

void ClauseTabs::renewPanels()
{
    discardPanels();
    {
        // The block ends before `updateWarningSigns`, which does nothing while the flag is set.
        // The flag is needed because the first tab added becomes the current one and so calls
        // `tabDidChange`.
        const QScopedValueRollback updating(_isUpdatingTab, true);
        for (const TopLevelQueryComponentElementEnum element : AllTopLevelQueryComponentElements) {
            if (!hasClause(engine()->databaseType(), element))
                continue;
            Panel* panel = makeClausePanel(element);
            // GROUP BY and ORDER BY share a class, as do WHERE and HAVING; the element set here
            // tells such panels apart.
            panel->setRepresentedElements({element});
            panel->setTitle(clauseTitle(element));
            _tabView->addTab(panel, panel->title());
            panel->setEngine(engine());
        }
    }
    updateWarningSigns();
}

void ClauseTabs::discardPanels()
{
    const QScopedValueRollback updating(_isUpdatingTab, true);
    // Read before `clear()`, which takes the pages out of the widget without deleting them.
    // Afterwards this list is the only way left to reach the panels and delete them.
    const std::vector<Panel*> discarded = panels();
    _tabView->clear();
    for (Panel* panel : discarded) {
        panel->performCleanUpAction();
        delete panel;
    }
}

void ClauseTabs::tabDidChange()
{
    if (_isUpdatingTab || !engine())
        return;
    // The signal tells only of the new tab, not of the one left, so every panel but the current
    // one is told.
    for (Panel* panel : panels()) {
        if (panel != _tabView->currentWidget())
            panel->panelDidResignActiveTab();
    }
    postNotification(QBInvalidElementCountDidChangeNotification, engine()->identifier());
}

void ClauseTabs::updateWarningSigns()
{
    if (_isUpdatingTab)
        return;
    const QIcon warning = QBResources::qb16x16IconWithType(QB16x16IconTypeWarning);
    // A panel without invalid components gets an empty icon, which takes away an earlier sign.
    for (Panel* panel : panels())
        _tabView->setTabIcon(_tabView->indexOf(panel), panel->hasInvalidComponents() ? warning : QIcon());
    _tabBar->reloadTitles();
}

} // namespace QB
