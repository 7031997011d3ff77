// A host that never leaves its window in peace: it is late with queued jobs, slow to list objects, and parses,
// refreshes and changes layers at any moment, also in the middle of a gesture.
#pragma once

#include "support/ui/ShopWindow.h"
#include "system/Dice.h"

#include <atomic>

namespace QB::Testing {

/// Notes what has happened, for the tally and the trace.
using Diary = std::function<void(const std::string&)>;

class RestlessHost {
public:
    /// Opens the window in that dialect, on a query of the dice's choice. A host for a real server quotes names as
    /// the server reads them; any other may also leave them as they are.
    RestlessHost(Hooks& hooks, Dice& dice, Diary diary, DatabaseType type, bool hasServer);
    /// Deletes the window and then the engine, whatever is still pending.
    ~RestlessHost();

    /// The shop, and an older schema of one table.
    static Catalog catalog();

    ShopWindow& shop() { return _shop; }
    /// Whether the hook quotes names as the server needs them, rather than leaving them as they are.
    bool quotesNames() const { return _quotesNames; }
    /// The table that the host lists with other columns than the server's table has, as it does after it has altered
    /// its list of it; empty while it lists each as it is. What the server makes of SQL that reads the table then says
    /// nothing of the window.
    NamePath tableListedOtherwise() const;
    /// Does one of the things that a host may do while its window is open.
    void meddle();
    /// While it is calm, the host runs every job at once and does nothing else.
    void setCalm(bool isCalm);
    /// How many of the texts that it has parsed were bound to be refused.
    int badTexts() const { return _badTexts; }

private:
    enum class Pace { Prompt, Lagging, Stalled };

    void takeTurn();
    void fetchSlowly(const NamePath& path);
    void parse();
    void refresh();
    void changeLayer();
    void changeTheme();

    Hooks& _hooks;
    Dice& _dice;
    Diary _diary;
    Pace _pace = Pace::Prompt;
    bool _isCalm = true;
    bool _quotesNames;
    int _badTexts = 0;
    std::atomic<bool> _altersTable = false;
    std::atomic<bool> _listsTableOtherwise = false;
    ShopWindow _shop; ///< last, since its engine calls the updater until it is gone
};

} // namespace QB::Testing
