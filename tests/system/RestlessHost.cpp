/*
 * Plays an embedding program that disturbs its own window. The constructor installs takeTurn() as
 * the settler; while calm it settles at once, otherwise a pace drawn from the dice decides whether
 * queued jobs run, and now and then meddle() parses, refreshes or changes something. Refreshing
 * and listing share two atomic flags: refresh() arms one, and fetchSlowly() on the updater's
 * thread consumes it and records in the other how the list now stands.
 */
#include "system/RestlessHost.h"

#include "controls/Notifications.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/Searches.h"
#include "editors/panels/FromEdits.h"
#include "quoting/IdentifierQuoting.h"

#include <array>
#include <chrono>

namespace QB::Testing {

namespace {

constexpr std::chrono::milliseconds FetchTime(2);
/// In turns, of which a gesture has about ten.
constexpr int TurnsBetweenMeddling = 300;
// An average, since each turn draws afresh whether the pace changes.
constexpr int TurnsAtOnePace = 40;
constexpr char AlteredTable[] = "a";

/// Every dialect reads these, and the servers run them, but for the table that is missing.
constexpr std::array Queries{
    "SELECT id FROM orders",
    "SELECT * FROM a, b, c",
    "SELECT c.name, SUM(o.price) AS total FROM customers c LEFT JOIN orders o ON o.customer_id = c.id "
    "WHERE c.city IN ('Rome', 'Oslo') AND (o.price BETWEEN 1 AND 9 OR NOT o.placed IS NULL) "
    "GROUP BY c.name HAVING COUNT(o.id) > 1 ORDER BY total DESC, c.name",
    "SELECT a.x, b.* FROM a JOIN (b JOIN c ON b.x = c.x AND b.y = c.y) ON a.id = b.id AND a.z = 5, d WHERE d.x = a.x",
    "SELECT q.id, p.title FROM (SELECT * FROM (SELECT x, y AS w FROM a WHERE y > 0) r JOIN b USING (x)) q "
    "JOIN products p ON p.id = q.id ORDER BY q.id",
    "SELECT DISTINCT e.id, m.id FROM a e JOIN a m ON e.x = m.id RIGHT JOIN shop.b ON shop.b.y = m.y WHERE e.z LIKE "
    "'x%'",
    "SELECT orders.id, 1 + 2 FROM orders JOIN order_items ON order_items.order_id = orders.id CROSS JOIN big_orders",
    "SELECT missing.x, old.a.z FROM missing JOIN old.a ON missing.x = old.a.x, (SELECT a.* FROM a) s",
};

} // namespace

Catalog RestlessHost::catalog()
{
    Catalog catalog = shopCatalog();
    // Stays last, because fetchSlowly() searches by name alone and takes the first match.
    catalog.tables.push_back({"old", "a", {"x", "z", "two words"}});
    return catalog;
}

RestlessHost::RestlessHost(Hooks& hooks, Dice& dice, Diary diary, DatabaseType type, bool hasServer)
    : _hooks(hooks), _dice(dice), _diary(std::move(diary)), _shop(hooks)
{
    _quotesNames = hasServer || dice.oneIn(2);
    Callback::formatIdentifier =
        _quotesNames ? Host::formatIdentifier : Callback::DefaultImpl::formatIdentifier_default;
    _shop.catalog = catalog();
    _shop.catalog.onFetch = [this](const NamePath& path) { fetchSlowly(path); };
    // Turns taken while the window opens settle at once, since _isCalm starts as true.
    settler = [this] { takeTurn(); };
    _shop.open(dice.oneIn(4) ? "" : dice.anyOf(Queries), type);
}

RestlessHost::~RestlessHost()
{
    // The callback is global, so a theme set by changeTheme() would otherwise outlast this host.
    Callback::isDarkTheme = Callback::DefaultImpl::isDarkTheme_default;
}

void RestlessHost::meddle()
{
    // The numbers are weights that add up to 13, so refresh() comes up about 5 times in 13.
    _dice.runOneOf({
        {3, [&] { parse(); }},
        {5, [&] { refresh(); }},
        {3, [&] { changeLayer(); }},
        {1, [&] { changeTheme(); }},
        {1,
         [&] {
             _diary("host: restore the diagram's layout");
             _shop.window.setDiagramLayoutJSONString(_shop.window.diagramLayoutJSONString());
         }},
    });
}

void RestlessHost::setCalm(bool isCalm)
{
    _isCalm = isCalm;
    // Released either way: calm turns return early and would never lift a hold left from before.
    _hooks.holdWorker(false);
}

void RestlessHost::takeTurn()
{
    if (_isCalm)
        return _hooks.settle();
    if (_dice.oneIn(TurnsAtOnePace)) {
        // Lagging stands twice to get half the draws. Stalled matches no branch below, so jobs
        // wait until the pace changes.
        _pace = _dice.anyOf(std::array{Pace::Prompt, Pace::Lagging, Pace::Lagging, Pace::Stalled});
        _hooks.holdWorker(_dice.oneIn(4));
    }
    if (_pace == Pace::Prompt)
        _hooks.settle();
    else if (_pace == Pace::Lagging && _dice.oneIn(8))
        _hooks.runMainJobs();
    if (_dice.oneIn(TurnsBetweenMeddling))
        meddle();
}

void RestlessHost::fetchSlowly(const NamePath& path)
{
    std::this_thread::sleep_for(FetchTime);
    // The path is compared first, so fetching another table leaves the flag armed; the exchange
    // then lets one arming alter the list only once.
    if (path != NamePath{"shop", AlteredTable} || !_altersTable.exchange(false))
        return;
    // Only the updater's thread reads the tables.
    auto& fields = std::ranges::find(_shop.catalog.tables, AlteredTable, &Catalog::Table::name)->fields;
    // Toggles the column: x, y becomes y and the flag true; the next time it becomes y, x and the
    // flag false.
    const bool isRemoved = std::erase(fields, "x") != 0;
    if (!isRemoved)
        fields.emplace_back("x");
    _listsTableOtherwise = isRemoved;
}

NamePath RestlessHost::tableListedOtherwise() const
{
    return _listsTableOtherwise ? NamePath{"shop", AlteredTable} : NamePath{};
}

void RestlessHost::parse()
{
    const bool isBad = _dice.oneIn(12);
    _diary(isBad ? "host: parse a bad text" : "host: parse");
    _badTexts += isBad;
    _shop.engine.parseQuery(isBad ? "SELECT FROM WHERE (" : _dice.anyOf(Queries));
}

void RestlessHost::refresh()
{
    _diary("host: refresh");
    const std::vector<NamePath> paths{{}, {"shop"}, {"old"}, {"shop", "orders"}, {"shop", AlteredTable}};
    // Set before the request, since the fetch runs on another thread. Assigning false also disarms
    // an earlier refresh that never reached the table.
    _altersTable = _dice.oneIn(2);
    if (const NamePath path = _dice.anyOf(paths); path.empty())
        _shop.engine.addRefreshRootIdentifierCandidateChildrenRequest(true);
    else
        _shop.engine.addRefreshIdentifierCandidateChildrenRequest(path, true);
    _shop.engine.refreshRequestedIdentifierCandidateChildren(true);
}

void RestlessHost::changeLayer()
{
    QBEngine& engine = _shop.engine;
    const auto subqueries = Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(
        Tools::obtainFromSQLExpression(&engine)->root.get());
    // Without a subquery, or on a failed toss, it leaves the current layer instead; at layer 0
    // nothing happens or is noted.
    if (!subqueries.empty() && _dice.oneIn(2)) {
        _diary("host: open a layer");
        FromEdits::openSubqueryLayer(engine, this, *_dice.anyOf(subqueries));
    } else if (engine.currentTopLevelQueryComponentLayer() > 0) {
        _diary("host: leave a layer");
        engine.popCurrentLayerTopLevelQueryComponent();
    }
}

void RestlessHost::changeTheme()
{
    _diary("host: change the theme");
    // Drawn once in the capture, so the answer holds until the next change, and replaced before
    // the notification so that listeners read the new theme.
    Callback::isDarkTheme = [isDark = _dice.oneIn(2)] { return isDark; };
    postNotification(String::ThemeDidChangeNotification, nullptr);
}

} // namespace QB::Testing
