/*
 * Drives the window as a host and a user would, and reads back the query and the widgets shown.
 * The constructor installs the settler and feeds the catalog to the engine, and `open` must then
 * run before anything is asked of the tabs or panels. These are looked up again at each call, so a
 * change of tab needs no extra step here.
 */
#include "support/ui/ShopWindow.h"

#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBTabBarView.h"
#include "controls/QBTableView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "window/ClauseTabs.h"
#include "window/QBDiagramObjectTreePanelViewController.h"

#include <QAbstractButton>

namespace QB::Testing {

namespace {

/// Larger than the offscreen platform's screen, to which the window would shrink by itself.
constexpr QSize WindowSize(1240, 780);

QBTabBarView* tabBarOf(const QWidget& window)
{
    return window.findChild<ClauseTabs*>()->findChild<QBTabBarView*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The new settler goes in as the old one is saved, and the destructor puts that back. The lambda
// refers to `hooks`, which must therefore outlive this object.
ShopWindow::ShopWindow(Hooks& hooks) : _formerSettler(std::exchange(settler, [&hooks] { hooks.settle(); }))
{
    catalog.serve(engine);
}

ShopWindow::~ShopWindow()
{
    settler = _formerSettler;
}

void ShopWindow::open(const std::string& sql, DatabaseType type)
{
    engine.setDatabaseInfo(type, 0);
    engine.setCurrentSchema("shop");
    engine.addRefreshRootIdentifierCandidateChildrenRequest(false);
    engine.refreshRequestedIdentifierCandidateChildren(true);
    if (!sql.empty())
        engine.parseQuery(sql);

    window.setEngine(&engine);
    window.show();
    window.resize(WindowSize);
    showWindow(window);
}

void ShopWindow::settle()
{
    processEvents();
}

std::string ShopWindow::sql() const
{
    // `simplified` comes first: it makes `a`, a line break and `, b` into `a , b`, which the
    // replacement closes up to `a, b`.
    return QString::fromStdString(engine.buildQuery()).simplified().replace(" ,", ",").toStdString();
}

QBTopLevelElementPanelViewController* ShopWindow::showTab(const QString& title)
{
    click(findText(tabBarOf(window), title));
    return currentPanel();
}

QBTopLevelElementPanelViewController* ShopWindow::currentPanel() const
{
    return findShown<QBTopLevelElementPanelViewController>(window.findChild<ClauseTabs*>());
}

std::vector<std::string> ShopWindow::tabTitles() const
{
    std::vector<std::string> titles;
    for (const QAbstractButton* tab : findAllShown<QAbstractButton>(tabBarOf(window)))
        titles.push_back(tab->text().toStdString() + (tab->icon().isNull() ? "" : "!"));
    return titles;
}

QBTableView* ShopWindow::table() const
{
    return findShown<QBTableView>(currentPanel());
}

QBItemBasedOutlineView* ShopWindow::objectTree() const
{
    return window.findChild<QBDiagramObjectTreePanelViewController*>()->outlineView();
}

} // namespace QB::Testing
