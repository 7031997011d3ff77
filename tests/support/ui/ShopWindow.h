// The real window over an engine that lists the made-up shop, for tests that go in by mouse and keyboard.

#pragma once

#include "core/engine/QBEngine_MAC.h"
#include "support/Catalog.h"
#include "support/Hooks.h"
#include "support/ui/Find.h"
#include "window/QueryBuilderWindowController.h"

namespace QB {
class QBTopLevelElementPanelViewController;
} // namespace QB

namespace QB::Testing {

/// While it exists, every gesture of Input.h ends by settling the hooks, so a test reads the same under both pairs.
class ShopWindow {
public:
    explicit ShopWindow(Hooks& hooks);
    ~ShopWindow();

    /// Does what a host does, in the documented order: asks for the schemas, parses `sql` unless it is empty, sets up
    /// the window and shows it. Under the threaded hooks, the parse ends only after the window has its engine.
    void open(const std::string& sql = {}, DatabaseType type = DatabaseTypeSQLite);

    /// Runs events and the jobs of both hooks until none is left.
    void settle();

    /// The text of the whole query, with each run of white space as one blank and none before a comma.
    std::string sql() const;

    /// Clicks a tab, such as "WHERE", and gives its panel.
    QBTopLevelElementPanelViewController* showTab(const QString& title);
    QBTopLevelElementPanelViewController* currentPanel() const;

    /// The titles of the tabs; that of a tab with a warning sign ends in "!".
    std::vector<std::string> tabTitles() const;

    /// The list of the current tab, and the object tree.
    QBTableView* table() const;
    QBItemBasedOutlineView* objectTree() const;

    Catalog catalog = shopCatalog();
    QBEngine_MAC engine;
    QueryBuilderWindowController window;

private:
    std::function<void()> _formerSettler;
};

/// Derive, write TEST_P, and end with QB_UNDER_BOTH_HOOKS(Suite).
class WindowTest : public HookedTest, protected ShopWindow {
protected:
    WindowTest() : ShopWindow(hooks) {}
};

} // namespace QB::Testing
