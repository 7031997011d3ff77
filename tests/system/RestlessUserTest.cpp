// Random gestures in the real window, while its host meddles. At each check the window must show exactly its model,
// and the SQL must mean what the window shows: each join is written as its row reads; the text reads back as the same
// rows and writes again as the same text; and unless Build would warn, the shop's server runs it.
//
// Rounds take the dialects in turn, and every other round types no free text. SQLite, PostgreSQL and MariaDB run on
// real servers where they are installed, which QB_REQUIRE_SERVERS demands. Variables set the run:
//
//     QB_RESTLESS_GESTURES   how many gestures each pair of hooks gets
//     QB_RESTLESS_SEED       the seed of the first round; each further round takes the next number
//     QB_RESTLESS_TRACE      if set, every gesture and every new text of the query is printed
//
// A fault does not end the rounds, so that one fault does not hide the next; the test fails at the end and shows the
// first few.
//
// Timers and the worker run in real time, so a seed repeats its round closely but not always exactly.
#include "system/RestlessUser.h"

#include "core/base/Strings.h"
#include "core/model/Components.h"
#include "core/tools/Searches.h"
#include "editors/cells/ComponentTexts.h"
#include "support/Query.h"
#include "system/Meaning.h"
#include "system/ShopServer.h"
#include "system/WindowContents.h"
#include "window/QBQueryPreviewBasicPanelViewController.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <regex>
#include <sstream>

namespace QB::Testing {

namespace {

// Each pair takes about 45 s in an optimised build, with the servers; the address sanitizer is about three times
// slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultGestures = 1200;
#else
constexpr int DefaultGestures = 5000;
#endif
constexpr int GesturesPerRound = 200;
constexpr int GesturesBetweenChecks = 20;
/// Of the edits that may have made a fault, when no server tells which.
constexpr std::size_t StepsShown = 6;
constexpr std::size_t FaultsShown = 5;

/// Two rounds each, one that types and one that does not.
constexpr std::array RoundDialects{DatabaseTypeSQLite, DatabaseTypePostgreSQL, DatabaseTypeMariaDB,
                                   DatabaseTypeMySQL,  DatabaseTypeOracle,     DatabaseTypeSQLServer};

int setting(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

/// Whether the text stands in the SQL as it was typed; a name only as a whole word. Letter case is ignored.
bool stands(const std::string& typed, const std::string& sql)
{
    const std::string text = Tools::String::convertToUpperStdString(folded(typed));
    const std::string in = Tools::String::convertToUpperStdString(folded(sql));
    if (text.empty())
        return false;
    const bool isName = std::ranges::all_of(text, isWordCharacter);
    for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) {
        const std::size_t end = at + text.size();
        if (!isName || ((at == 0 || !isWordCharacter(in[at - 1])) && (end == in.size() || !isWordCharacter(in[end]))))
            return true;
    }
    return false;
}

/// The catalogue gives the window no types, so it cannot know what PostgreSQL's strict typing refuses. A condition
/// that is no truth value is the window's own doing, though.
bool isRefusedForTypes(DatabaseType type, const std::string& refusal)
{
    if (type != DatabaseTypePostgreSQL || refusal.find("must be type boolean") != std::string::npos)
        return false;
    return std::regex_search(refusal, std::regex("^(42883 .*operator does not exist|42804 |22P02 |42846 )"));
}

/// A text as a LIKE pattern that matches just that text, in the dialect's way: MySQL, MariaDB and PostgreSQL escape
/// with a backslash; SQLite and Oracle too, but only where a wildcard asks for it, and SQL Server puts wildcards
/// between square brackets.
std::string matchingJust(const std::string& text, DatabaseType type)
{
    if (type == DatabaseTypeSQLServer)
        return std::regex_replace(text, std::regex(R"(([%_\[]))"), "[$1]");
    const bool escapes = type == DatabaseTypeMySQL || type == DatabaseTypeMariaDB || type == DatabaseTypePostgreSQL;
    if (!escapes && text.find_first_of("%_") == std::string::npos)
        return text;
    return std::regex_replace(text, std::regex(R"(([\\%_]))"), "\\$1");
}

/// A condition row as the reader takes its SQL. The words "contains", "begins with", "ends with" and their negations
/// are written as LIKE patterns, which the reader takes as what they are; a pattern with an ESCAPE clause is kept as
/// custom text, and custom text that is a comparison reads back as one. "is empty" is a comparison with '', a LIKE '',
/// a test for NULL where empty text is NULL, or a length. Each reads back with the same meaning.
std::string asReaderTakesIt(const std::string& line, DatabaseType type)
{
    static const std::regex Words(
        R"(^(.*) (contains|begins with|ends with|does not contain|does not begin with|does not end with) (.*?)( AND| OR)?$)");
    static const std::regex Empty(R"(^(NOT )?(.*) is (not )?(empty|like '')( AND| OR)?$)");
    static const std::regex EscapedLike(R"(^(NOT )?(.*?) (NOT )?LIKE ('.*') ESCAPE '\\' \[Custom\]( .*)?$)",
                                        std::regex::icase);
    std::smatch match;
    if (std::regex_match(line, match, Words)) {
        const std::string word = match[2];
        const bool negated = word.starts_with("does not");
        const std::string before = word.find("begin") != std::string::npos ? "" : "%";
        const std::string after = word.find("end") != std::string::npos ? "" : "%";
        return match[1].str() + (negated ? " is not like '" : " is like '") + before + matchingJust(match[3], type) +
               after + "'" + match[4].str();
    }
    if (std::regex_match(line, match, Empty)) {
        const bool negated = match[3].matched;
        const std::string& operand = match[2];
        const std::string test = type == DatabaseTypeOracle ? operand + (negated ? " is not null" : " is null")
                                 : type == DatabaseTypeSQLServer
                                     ? "DATALENGTH(" + operand + (negated ? ") <> 0" : ") = 0")
                                     : operand + (negated ? " <> ''" : " = ''");
        return match[1].str() + test + match[5].str();
    }
    if (std::regex_match(line, match, EscapedLike))
        return match[1].str() + match[2].str() + (match[3].matched ? " is not like " : " is like ") + match[4].str() +
               match[5].str();
    // Custom text that is one comparison reads back as that comparison.
    static const std::regex Custom(R"( \[Custom\]( |$))");
    return std::regex_replace(line, Custom, "$1");
}

/// The rows with what the generator and the reader take as one meaning made alike: conditions as above, and stars.
/// An empty select list is written as a bare star; over a single item, a bare star reads back as the item's. Each
/// means every column of FROM.
Texts asMeant(Texts lines, DatabaseType type)
{
    std::ranges::transform(lines, lines.begin(),
                           [type](const std::string& line) { return asReaderTakesIt(line, type); });
    static const std::regex Tab("(SELECT|FROM|WHERE|GROUP BY|HAVING|ORDER BY|LIMIT)!?");
    static const std::regex ItemStar(R"(.+\.\*)");
    static const std::regex TickedStar(R"(^(item #\S+ [\s\S]*?\): \*)\+)");
    const auto isSelect = [](const std::string& line) { return line == "SELECT" || line == "SELECT!"; };
    const auto first = std::ranges::find_if(lines, isSelect) - lines.begin();
    if (first == std::ssize(lines))
        return lines;
    const auto end = std::find_if(lines.begin() + first + 1, lines.end(),
                                  [](const std::string& line) { return std::regex_match(line, Tab); });
    const auto select = lines.begin() + first;
    // The list shows a hint where it has no row.
    if (const auto hint = std::find(select + 1, end, std::string(R"(Click "+" to add field)")); hint != end)
        *hint = "*";
    if (std::ranges::count_if(lines, [](const std::string& line) { return line.starts_with("item #"); }) != 1)
        return lines;
    for (auto line = select + 1; line != end; ++line) {
        if (std::regex_match(*line, ItemStar))
            *line = "*";
    }
    if (std::find(select + 1, end, "*") != end) {
        for (std::string& line : lines)
            line = std::regex_replace(line, TickedStar, "$1", std::regex_constants::format_first_only);
    }
    return lines;
}

/// What a check has found wrong.
struct Fault {
    enum Kind { Join, Rewrite, Rows, Read, Refusal };

    Kind kind;
    std::string detail; ///< the join, the text written again, the parser's message or the server's
    std::string sql;
    int layer = 0;    ///< where the window stood
    Texts shown = {}; ///< for other rows, those of the window and those read back
    Texts read = {};
};

std::string nameOf(DatabaseType type)
{
    constexpr std::array Names{"", "MySQL", "PostgreSQL", "Oracle", "SQLite", "SQL Server", "MariaDB"};
    return std::ssize(Names) > type ? Names[type] : std::to_string(type);
}

class RestlessUserTest : public HookedTest {
protected:
    /// An edit as the user made it: the gestures since the edit before, and the text that it left.
    struct Step {
        std::string gestures;
        std::string sql;
    };

    void playRound(unsigned seed)
    {
        const DatabaseType type = dialect = RoundDialects[seed / 2 % RoundDialects.size()];
        const bool typesText = seed % 2 == 0;
        std::cout << "Round with seed " << seed << " in " << nameOf(type) << (typesText ? ", typing" : "") << '\n'
                  << std::flush;
        ShopServer* server = serverFor(type);
        Dice dice(seed);
        const Diary diary = [this](const std::string& entry) { note(entry); };
        RestlessHost host(hooks, dice, diary, type, server);
        RestlessUser user(host, dice, diary, typesText);
        hooks.errors.clear();
        host.setCalm(false);
        steps = {{"open", host.shop().engine.buildQuery()}};
        for (int gesture = 0; gesture < GesturesPerRound && !HasFailure(); ++gesture) {
            const std::string before = host.shop().sql();
            user.makeGesture();
            if (const std::string after = host.shop().sql(); after != before) {
                ++tally["edits"];
                trace("    " + after);
                steps.push_back({std::exchange(gestures, {}), host.shop().engine.buildQuery()});
            }
            if (!dice.oneIn(GesturesBetweenChecks))
                continue;
            note("check");
            host.setCalm(true);
            expectModelIsShown(host.shop(), user);
            // The window refuses, with a message, a name that another item has or that the query still calls a
            // removed item by, and a column alias that a clause means otherwise or that it still calls the column by;
            // a restless user earns these often.
            const auto refusedNames = std::ranges::count_if(hooks.errors, [](const std::string& error) {
                return error.starts_with("Another item of FROM is called so already:") ||
                       error.starts_with("The query still names a removed or renamed item so:") ||
                       error.starts_with("ORDER BY, GROUP BY or HAVING means something else by this name already:") ||
                       error.starts_with("ORDER BY, GROUP BY or HAVING calls the column by its alias:");
            });
            EXPECT_LE(std::ssize(hooks.errors) - refusedNames, host.badTexts() + user.riskyCommands())
                << testing::PrintToString(hooks.errors);
            expectMeaningKept(host, user, server);
            host.setCalm(false);
            steps = {{"check", host.shop().engine.buildQuery()}};
        }
        // Whatever is open stays open, and whatever is queued stays queued.
        for (int count = dice.below(3); count > 0; --count)
            host.meddle();
        if (dice.oneIn(2))
            host.shop().window.close();
    }

    /// What the worn window shows must be what a new window makes of the same engine.
    static void expectModelIsShown(ShopWindow& shop, RestlessUser& user)
    {
        processEvents();
        user.comeToRest();
        const std::string sql = shop.engine.buildQuery();
        shop.window.previewPanel()->updatePreviewQuery();
        processEvents();
        EXPECT_EQ(shop.window.previewPanel()->editor()->toPlainText().toStdString(), sql);
        const Texts shown = contentsOf(shop.window);

        QueryBuilderWindowController fresh;
        fresh.setModal(false);
        fresh.setAttribute(Qt::WA_DontShowOnScreen);
        fresh.setEngine(&shop.engine);
        fresh.show();
        processEvents();
        EXPECT_EQ(joined(shown), joined(contentsOf(fresh))) << sql;
        EXPECT_EQ(shop.engine.buildQuery(), sql) << "Merely looking has changed the query";
    }

    /// Text that the user typed and that is not valid by itself excuses the server and the rows, as long as it stands
    /// in the SQL. So do names that the host leaves unquoted, which a dialect may fold when the text is read back.
    void expectMeaningKept(RestlessHost& host, const RestlessUser& user, ShopServer* server)
    {
        ShopWindow& shop = host.shop();
        // A text that is still being read has no rows yet to judge by; the window's own check fails then.
        if (shop.engine.isParsingQuery() || !Tools::obtainSelectStatement(&shop.engine))
            return;
        const std::string sql = shop.engine.buildQuery();
        const int layer = shop.engine.currentTopLevelQueryComponentLayer();
        bool hasUntypedJoin = false;
        for (const SQLSelectStmtComponent* statement : allStatements(shop.engine)) {
            for (const auto* join :
                 Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(statement->from.root.get()))
                hasUntypedJoin |= ComponentTexts::typeOf(*join).isEmpty();
        }
        for (const std::string& join : joinsWrittenOtherwise(shop.engine))
            report({Fault::Join, join, sql, layer}, server);

        const bool isWild = !host.quotesNames() ||
                            std::ranges::any_of(user.wildTexts(), [&](const auto& text) { return stands(text, sql); });
        const ReadBack back = readBack(sql, shop.engine, shop.catalog);
        // What is not filled in yet cannot be written; so Build warns.
        const bool warns = buildWouldWarn(shop.window);
        if (hasUntypedJoin && !warns)
            report({Fault::Join, "a join of no type is written as nothing, and Build does not warn", sql, layer},
                   server);
        ++tally[warns ? "check: Build would warn" : isWild ? "check: typed text stands" : "check: judged in full"];
        if (warns || isWild)
            return;
        if (back.message.empty() && back.sql != sql)
            report({Fault::Rewrite, back.sql, sql, layer}, server);
        if (!back.message.empty()) {
            report({Fault::Read, back.message, sql, layer}, server);
        } else if (back.rows) {
            const Texts shown = asMeant(shownRows(shop.window), dialect);
            if (const Texts read = asMeant(*back.rows, dialect); read != shown)
                report({Fault::Rows, difference(shown, read), sql, layer, shown, read}, server);
        }
        if (!server || folded(sql).empty())
            return;
        ++tally["check: run on the server"];
        if (const std::string refusal = server->refusal(sql);
            !refusal.empty() && !isRefusedForTypes(server->type(), refusal))
            report({Fault::Refusal, refusal, sql, layer}, server);
    }

    void report(Fault fault, ShopServer* server)
    {
        constexpr std::array Checks{
            "a join is written as another type than its row reads: ", "written again, the SQL reads otherwise:\n",
            "read back, the SQL shows other rows:\n", "the SQL does not read back: ", "the server refuses the SQL: "};
        std::ostringstream text;
        text << Checks[fault.kind] << fault.detail << "\nin the " << nameOf(dialect) << " SQL, at layer " << fault.layer
             << ":\n"
             << fault.sql << "\nmade by:\n"
             << madeBy(fault.kind == Fault::Refusal ? server : nullptr);
        ++tally["fault"];
        std::cout << "Fault: " << text.str() << std::flush;
        if (faults.size() < FaultsShown)
            faults.push_back(text.str());
    }

    /// The main query and every subquery of FROM, in any depth.
    static std::vector<const SQLSelectStmtComponent*> allStatements(const QBEngine& engine)
    {
        std::vector<const SQLSelectStmtComponent*> statements{
            dynamic_cast<const SQLSelectStmtComponent*>(engine.topLevelQueryComponent(0))};
        for (std::size_t next = 0; next < statements.size(); ++next) {
            for (const auto* subquery :
                 Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(statements[next]->from.root.get())) {
                if (subquery->statement)
                    statements.push_back(subquery->statement.get());
            }
        }
        return statements;
    }

    /// The edits since the last check; for a server's refusal, from the last edit that it did not refuse.
    std::string madeBy(ShopServer* server) const
    {
        std::size_t first = steps.size() - std::min<std::size_t>(steps.size(), StepsShown);
        if (server) {
            for (std::size_t step = steps.size(); step-- > 0;) {
                if (server->refusal(steps[step].sql).empty()) {
                    first = step;
                    break;
                }
            }
        }
        std::string text;
        for (std::size_t step = first; step < steps.size(); ++step)
            text += "  " + steps[step].gestures + "\n    -> " + folded(steps[step].sql) + '\n';
        return text;
    }

    static std::string difference(const Texts& shown, const Texts& readBack)
    {
        std::string text;
        for (const std::string& line : shown) {
            if (std::ranges::find(readBack, line) == readBack.end())
                text += "  shown only: " + line + '\n';
        }
        for (const std::string& line : readBack) {
            if (std::ranges::find(shown, line) == shown.end())
                text += "  read only:  " + line + '\n';
        }
        return text.empty() ? "  the same lines in another order\n" : text;
    }

    ShopServer* serverFor(DatabaseType type)
    {
        if (type != DatabaseTypeSQLite && type != DatabaseTypePostgreSQL && type != DatabaseTypeMariaDB)
            return nullptr;
        if (!Server::isInstalled(type)) {
            EXPECT_FALSE(qEnvironmentVariableIsSet("QB_REQUIRE_SERVERS"))
                << "Cannot run: the " << nameOf(type) << " server is not installed.";
            std::cout << "The " << nameOf(type) << " server is not installed; its rounds run without it.\n";
            return nullptr;
        }
        auto& server = servers[type];
        if (!server)
            server = std::make_unique<ShopServer>(type, RestlessHost::catalog(), "shop");
        return server.get();
    }

    /// As one text, of which a failed comparison prints the differing lines.
    static std::string joined(const Texts& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + '\n';
        return text;
    }

    void note(const std::string& entry)
    {
        ++tally[entry];
        if (!entry.starts_with("popover: "))
            gestures += (gestures.empty() ? "" : "; ") + entry;
        trace(entry);
    }

    static void trace(const std::string& line)
    {
        // Flushed at once, so that the last gesture before a crash is in the output.
        if (qEnvironmentVariableIsSet("QB_RESTLESS_TRACE"))
            std::cout << line << '\n' << std::flush;
    }

    std::map<std::string, int> tally;
    std::map<DatabaseType, std::unique_ptr<ShopServer>> servers;
    DatabaseType dialect = DatabaseTypeNone;
    std::vector<Step> steps;
    std::string gestures;
    std::vector<std::string> faults;
};

TEST_P(RestlessUserTest, TheWindowSurvivesAndShowsExactlyTheModel)
{
    const int rounds = setting("QB_RESTLESS_GESTURES", DefaultGestures) / GesturesPerRound;
    const int firstSeed = setting("QB_RESTLESS_SEED", 1);
    for (int seed = firstSeed; seed < firstSeed + rounds && !HasFailure(); ++seed) {
        playRound(seed);
        hooks.holdWorker(false);
        hooks.settle();
        processEvents();
    }
    for (const auto& [entry, count] : tally)
        std::cout << count << '\t' << entry << '\n';
    EXPECT_GT(tally["edits"], rounds * GesturesPerRound / 10) << "The gestures miss their aims";
    EXPECT_EQ(tally["fault"], 0) << "The SQL means something else than the window shows; the first:\n"
                                 << testing::PrintToString(faults);
}

QB_UNDER_BOTH_HOOKS(RestlessUserTest);

} // namespace

} // namespace QB::Testing
