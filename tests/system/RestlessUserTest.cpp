// Random gestures in the real window, while its host meddles. At each check the window must show exactly its model,
// and the SQL must mean what the window shows: each join is written as its row reads; the text reads back as the same
// rows and writes again as the same text; and unless Build would warn, the shop's server runs it. Each edit since the
// check before must also have changed only what its gestures reach, as the table of footprints says: read before and
// after by a new engine, every other condition, name, key and join means what it meant, or Build warns.
//
// Rounds take the dialects in turn, and every other round types no free text. SQLite, PostgreSQL and MariaDB run on
// real servers where they are installed, which QB_REQUIRE_SERVERS demands. Variables set the run:
//
//     QB_RESTLESS_GESTURES   how many gestures each pair of hooks gets
//     QB_RESTLESS_SEED       the seed of the first round; each further round takes the next number
//     QB_RESTLESS_TRACE      if set, every gesture and every new text of the query is printed
//     QB_RESTLESS_STRICT     if set, faults of the known causes that are not mended yet fail the test too
//
// A fault does not end the rounds, so that one fault does not hide the next; the test fails at the end and shows the
// first few.
//
// Timers and the worker run in real time, so a seed repeats its round closely but not always exactly.
#include "system/RestlessUser.h"

#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "controls/Widgets.h"
#include "core/base/Callback.h"
#include "core/base/NotificationCenter.h"
#include "core/base/ScopeExit.h"
#include "core/base/Strings.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/tools/ConditionEdits.h"
#include "core/tools/Searches.h"
#include "core/tools/Validation.h"
#include "core/tools/detail/ConditionChain.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/panels/QBGXJoinSelectionView.h"
#include "quoting/IdentifierQuoting.h"
#include "support/Query.h"
#include "system/Intent.h"
#include "system/Meaning.h"
#include "system/ShopServer.h"
#include "system/WindowContents.h"
#include "window/QBQueryPreviewBasicPanelViewController.h"
#include "window/diagram/QBDiagramPanelViewController.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iostream>
#include <regex>
#include <set>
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
/// How many marked rows the user takes back at most before a check.
constexpr int TidyingBeforeCheck = 12;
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

/// The text as a pattern over the SQL. The window may qualify a name of the text, or call its item otherwise, to keep
/// what it means: each name may come to stand with other qualifiers, and a name stands only as a whole word.
std::regex standingPattern(const std::string& text)
{
    static const std::string Delimiters = R"(\s.,;()=<>!+*/%|&'"`\[\]-)";
    static const std::string Qualifier = R"((?:(?:[^)" + Delimiters + R"(]+|"[^"]*"|`[^`]*`|\[[^\]]*\])\.)*)";
    const auto isNamePart = [](char c) { return isWordCharacter(c); };
    const auto escaped = [](char c) { return std::string(std::strchr(R"(\^$.|?*+()[]{}/)", c) && c ? "\\" : "") + c; };
    std::string pattern;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\'') {
            // A string literal means itself.
            std::size_t end = at + 1;
            while (end < text.size() && !(text[end] == '\'' && (end + 1 == text.size() || text[end + 1] != '\'')))
                end += text[end] == '\'' ? 2 : 1;
            for (std::size_t c = at; c <= std::min(end, text.size() - 1); ++c)
                pattern += escaped(text[c]);
            at = end + 1;
        } else if (isNamePart(text[at])) {
            // A name with its qualifiers: only the last part is sure to stay.
            std::size_t last = at;
            std::size_t end = at;
            while (end < text.size() && (isNamePart(text[end]) ||
                                         (text[end] == '.' && end + 1 < text.size() && isNamePart(text[end + 1])))) {
                if (text[end] == '.')
                    last = end + 1;
                ++end;
            }
            if (at == 0)
                pattern += "(?:^|[" + Delimiters + "])";
            pattern += Qualifier;
            for (std::size_t c = last; c < end; ++c)
                pattern += escaped(text[c]);
            if (end == text.size())
                pattern += "(?=$|[" + Delimiters + "])";
            at = end;
        } else {
            pattern += escaped(text[at++]);
        }
    }
    return std::regex(pattern);
}

/// Whether the text stands in the SQL as it was typed, or with its names qualified otherwise. Letter case is ignored.
bool stands(const std::string& typed, const std::string& sql)
{
    const std::string text = Tools::String::convertToUpperStdString(folded(typed));
    if (text.empty())
        return false;
    return std::regex_search(Tools::String::convertToUpperStdString(folded(sql)), standingPattern(text));
}

/// The catalogue gives the window no types, so it cannot know what PostgreSQL's strict typing refuses. A condition
/// that is no truth value is the window's own doing, though, unless the user made a field one.
bool isRefusedForTypes(DatabaseType type, const std::string& refusal, bool hasFieldAsCondition)
{
    if (type != DatabaseTypePostgreSQL ||
        (refusal.find("must be type boolean") != std::string::npos && !hasFieldAsCondition))
        return false;
    // A sum or an average of a text column is of the types, which the window is not told.
    return std::regex_search(
        refusal, std::regex("^(42883 .*(operator does not exist|function (sum|avg)\\()|42804 |22P02 |42846 )"));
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

/// A pattern as the reader shows its literal: MySQL and MariaDB take a backslash in a literal as an escape of its own.
std::string literalOf(const std::string& pattern, DatabaseType type)
{
    const bool escapes = type == DatabaseTypeMySQL || type == DatabaseTypeMariaDB;
    return "'" + std::regex_replace(pattern, std::regex(escapes ? R"((['\\]))" : "(')"), escapes ? "$1$1" : "''") + "'";
}

/// A condition row as the reader takes its SQL. The words "contains", "begins with", "ends with" and their negations
/// are written as LIKE patterns, which the reader takes as what they are; a pattern with an ESCAPE clause is kept as
/// custom text, and custom text that is a comparison reads back as one. "is empty" is a comparison with '', a LIKE '',
/// a test for NULL where empty text is NULL, or a length. Each reads back with the same meaning.
std::string asReaderTakesIt(const std::string& row, DatabaseType type)
{
    // A row inside brackets is indented, which is no part of its condition.
    const std::size_t indent = row.find_first_not_of(' ');
    if (indent != 0 && indent != std::string::npos)
        return row.substr(0, indent) + asReaderTakesIt(row.substr(indent), type);
    const std::string& line = row;
    static const std::regex Words(
        R"(^(.*) (contains|begins with|ends with|does not contain|does not begin with|does not end with) (.*?)( AND| OR)?$)");
    static const std::regex Empty(R"(^(NOT )?(.*) is (not )?(empty|like '')( AND| OR)?$)");
    static const std::regex EscapedLike(R"(^(NOT )?(.*?) (NOT )?LIKE ('.*') ESCAPE '\\' \[Custom\]( .*)?$)",
                                        std::regex::icase);
    static const std::regex PlainLike(R"(^(NOT )?(.*?) (NOT )?LIKE ('(?:[^']|'')*') \[Custom\]( .*)?$)",
                                      std::regex::icase);
    std::smatch match;
    if (std::regex_match(line, match, Words)) {
        const std::string word = match[2];
        const bool negated = word.starts_with("does not");
        const std::string before = word.find("begin") != std::string::npos ? "" : "%";
        const std::string after = word.find("end") != std::string::npos ? "" : "%";
        return match[1].str() + (negated ? " is not like " : " is like ") +
               literalOf(before + matchingJust(match[3], type) + after, type) + match[4].str();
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
    if (std::regex_match(line, match, EscapedLike) || std::regex_match(line, match, PlainLike))
        return match[1].str() + match[2].str() + (match[3].matched ? " is not like " : " is like ") + match[4].str() +
               match[5].str();
    static const std::regex InList(R"(^(NOT )?(.*?) (NOT )?IN \((.*)\) \[Custom\]( .*)?$)", std::regex::icase);
    if (std::regex_match(line, match, InList) && match[4].str().find('(') == std::string::npos)
        return match[1].str() + match[2].str() + (match[3].matched ? " is not in list " : " is in list ") +
               match[4].str() + match[5].str();
    static const std::regex NullTest(R"(^(NOT )?(.*) IS (NOT )?NULL \[Custom\]( .*)?$)", std::regex::icase);
    if (std::regex_match(line, match, NullTest))
        return match[1].str() + match[2].str() + (match[3].matched ? " is not null" : " is null") + match[4].str();
    // Custom text that is one comparison reads back as that comparison.
    static const std::regex Custom(R"( \[Custom\]( |$))");
    return std::regex_replace(line, Custom, "$1");
}

/// Whether a row shows a condition typed as text that reads as several: `1 = 2 AND 3 = 3` is one row that the server
/// takes as the two that it reads back as, with the same meaning.
bool showsSeveralConditionsInOne(const Texts& rows, DatabaseType type)
{
    static const std::regex Custom(R"(^\s*(NOT )?(.*) \[Custom\]( (AND|OR))?$)");
    std::smatch match;
    return std::ranges::any_of(rows, [&](const std::string& row) {
        if (!std::regex_match(row, match, Custom))
            return false;
        const ConditionSlot conditions = Tools::SQL::readConditions(match[2], type);
        return conditions && conditions->next;
    });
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

/// What a gesture may change of what the query means. Every entry outside it must stay, or Build must warn.
enum class Reach {
    Nothing,    ///< a look, a scroll, a tab: it changes no meaning
    Clause,     ///< any entry of the clause that it was made in
    Order,      ///< the order of the entries of its clause, which keep their texts
    Leaves,     ///< the groups of its clause's conditions, which keep their texts and NOTs; within one connective, none
    Removal,    ///< the items gone, their own joins, and their fields in the select list, GROUP BY and ORDER BY
    Addition,   ///< the items added and their joins, and the join of the item that a new one went before
    Items,      ///< an item replaced by another: all that Removal, Addition and Joins reach
    Rename,     ///< an item called otherwise: nothing, once its old name is read as its new one
    Joins,      ///< the type and the ON of every join of the layer, and which items it holds
    Everything, ///< a new text, a subquery, a catalogue refreshed: nothing is judged
};

/// A gesture, by the name that the diary gives it and by where it was made: a panel's title, "diagram", "tree", or
/// "join editor". The first row that matches both names its reach. Where is a regular expression over `where`, and
/// "" takes any place.
struct Footprint {
    const char* gesture;
    const char* where;
    Reach reach;
    const char* clause = ""; ///< the clause that it reaches, where that is not the place's own
};

const std::array Footprints{
    // What the window makes anew, and what the host does behind the user's back.
    Footprint{"host: parse.*|the window has ended|Build|menu: (Convert to Subquery|Edit SQL|Edit Subquery)", "",
              Reach::Everything},
    Footprint{"host: refresh", "", Reach::Everything},
    Footprint{"host: links by foreign key", "", Reach::Joins},
    Footprint{"host: .*|choose a tab|layer bar or relation mode|resize the window|tree: (show|search|right click)|"
              "leave a menu|menu: (Zoom.*|\\d+%|Refresh.*)|diagram: (pan|wheel)|key (Up|Down|Left|Right|"
              "Home|End|PgDown|Tab|Backtab|Ctrl\\+[-+0])",
              "", Reach::Nothing},
    // Removing takes an item with its own join; a row of a clause takes itself.
    Footprint{"menu: Remove|click Remove|key (Del|Backspace)|Delete in a drag|tidy: Remove a marked row",
              "FROM|diagram", Reach::Removal},
    // Adding a table from the tree, or inserting a row before another.
    Footprint{"tree: (double click|drag)|menu: Insert", "FROM|tree", Reach::Addition},
    // Moving keeps every row as it is.
    Footprint{"click Move (Up|Down)|row: drag", "WHERE|HAVING", Reach::Leaves},
    Footprint{"click Move (Up|Down)|row: drag", "join editor", Reach::Leaves, "ON"},
    Footprint{"click Move (Up|Down)|row: drag", "SELECT|ORDER BY|GROUP BY", Reach::Order},
    // A rename of an item changes no meaning: every name that called it follows it.
    Footprint{"menu: Edit Alias", "diagram", Reach::Rename},
    Footprint{"click Alias|type|key .*|confirm by a click outside", "FROM|diagram", Reach::Rename},
    // Ticks and the menus of the diagram that change the select list.
    Footprint{"diagram: tick|menu: (Select All Fields|Deselect All|Add Field)", "", Reach::Clause, "SELECT"},
    Footprint{"menu: SELECT", "diagram", Reach::Clause, "SELECT"},
    Footprint{"menu: WHERE", "diagram", Reach::Clause, "WHERE"},
    Footprint{"menu: GROUP BY", "diagram", Reach::Clause, "GROUP BY"},
    Footprint{"menu: HAVING", "diagram", Reach::Clause, "HAVING"},
    Footprint{"menu: ORDER BY", "diagram", Reach::Clause, "ORDER BY"},
    // A link, and the editors of a join. A rubber band may begin on a field, and so draw a link.
    Footprint{"diagram: .*|menu: .*|click .*|pick a node|type|key .*|row: .*|confirm by a click outside|"
              "cancel a popover|open a combo box|key in a combo box's list|answer the warning|come to rest",
              "diagram", Reach::Joins, "SELECT"},
    Footprint{"diagram: .*|menu: .*|click .*|pick a node|type|key .*|row: .*|confirm by a click outside|"
              "cancel a popover|open a combo box|key in a combo box's list|answer the warning|come to rest",
              "join editor", Reach::Joins},
    // The FROM panel replaces items as well as their joins.
    Footprint{".*", "FROM", Reach::Items},
    // Everything else that a panel offers edits its own clause.
    Footprint{".*", "SELECT|WHERE|GROUP BY|HAVING|ORDER BY|LIMIT", Reach::Clause},
};

/// A gesture where it was made: the clause of its panel, and the layer, as the entries of an intent begin.
struct Gesture {
    std::string name;
    std::string where;
    std::string layer;
    std::vector<std::string> lagging = {}; ///< other layers that a window that lags may still show there
};

/// The clauses that a reach takes in, of those that a gesture in a place may touch.
std::vector<std::string> clausesOf(const std::string& where)
{
    if (where == "diagram")
        return {"SELECT", "FROM"};
    if (where == "join editor" || where == "tree")
        return {"FROM"};
    if (where == "FROM")
        return {"FROM", "JOIN", "ON"};
    return {where};
}

const Footprint& footprintOf(const Gesture& gesture)
{
    static const Footprint Unknown{"", "", Reach::Everything};
    for (const Footprint& footprint : Footprints) {
        if (std::regex_match(gesture.name, std::regex(footprint.gesture)) &&
            (!*footprint.where || std::regex_match(gesture.where, std::regex(footprint.where))))
            return footprint;
    }
    return Unknown;
}

using Entries = std::vector<IntentEntry>;

std::string describe(const IntentEntry& entry)
{
    return entry.place + (entry.context.empty() ? "" : " (" + entry.context + ")") + ": " + entry.text;
}

/// Whether the place is in a clause of the layer: `clause` "ON" takes every join's ON.
bool isIn(const IntentEntry& entry, const std::string& layer, const std::string& clause)
{
    if (!entry.place.starts_with(layer))
        return false;
    const std::string_view rest = std::string_view(entry.place).substr(layer.size());
    return rest == clause || (rest.starts_with(clause + ' ') && rest.find(" > ") == std::string_view::npos);
}

/// The items of the layer in `from` but not in `other`.
std::vector<std::string> itemsOnlyIn(const Entries& from, const Entries& other, const std::string& layer)
{
    std::vector<std::string> items;
    for (const IntentEntry& entry : from) {
        if (entry.place == layer + "FROM" && std::ranges::find(other, entry) == other.end())
            items.push_back(entry.text);
    }
    return items;
}

/// Takes from both sides what the gestures may change, and leaves the rest to be compared.
class Judgement {
public:
    Judgement(const Entries& before, const Entries& after)
        : _before(before), _after(after), _wasBefore(before), _wasAfter(after)
    {}

    /// An item called otherwise is read as the same item, in each layer that the gesture may have been made in,
    /// before anything is taken away.
    void followRename(const Gesture& gesture, const Footprint& footprint)
    {
        if (footprint.reach != Reach::Rename && footprint.reach != Reach::Items)
            return;
        rename(gesture.layer);
        for (const std::string& layer : gesture.lagging)
            rename(layer);
    }

    void free(const Gesture& gesture, const Footprint& footprint)
    {
        const Reach reach = footprint.reach;
        const std::string& layer = gesture.layer;
        const std::vector<std::string> clauses =
            *footprint.clause ? std::vector<std::string>{footprint.clause} : clausesOf(gesture.where);
        const auto inClauses = [&](const IntentEntry& entry) {
            return std::ranges::any_of(clauses, [&](const std::string& clause) { return isIn(entry, layer, clause); });
        };
        switch (reach) {
        case Reach::Nothing:
        case Reach::Everything:
            return;
        // A name that stands for an output column follows what the column now holds.
        case Reach::Clause: {
            // A name that called an output column may come to be written as the column's expression.
            const bool editsSelectList = std::ranges::find(clauses, "SELECT") != clauses.end();
            const auto usesOutput = [&](const IntentEntry& entry) {
                return editsSelectList && entry.place.starts_with(layer) &&
                       entry.text.find("output (") != std::string::npos;
            };
            Entries outputUses;
            std::ranges::copy_if(_before, std::back_inserter(outputUses), usesOutput);
            const Entries written = withOutputsWritten(outputUses);
            return drop([&](const IntentEntry& entry) {
                return inClauses(entry) || usesOutput(entry) || std::ranges::find(written, entry) != written.end();
            });
        }
        case Reach::Order:
            dropContext(inClauses);
            return drop([&](const IntentEntry& entry) { return inClauses(entry) && entry.context == "order"; });
        case Reach::Leaves:
            return freeGroups(inClauses);
        case Reach::Joins:
            return drop([&](const IntentEntry& entry) {
                return isIn(entry, layer, "FROM") || isIn(entry, layer, "JOIN") || isIn(entry, layer, "ON") ||
                       (*footprint.clause && inClauses(entry));
            });
        // What is not one item called otherwise is an item replaced.
        case Reach::Rename:
            if (rename(layer))
                return;
            [[fallthrough]];
        case Reach::Items:
            if (!rename(layer)) {
                // Every name that called the old item calls the new one, by the alias that it keeps or as a field
                // that goes with it.
                std::vector<std::string> items = itemsOnlyIn(_wasBefore, _wasAfter, layer);
                std::ranges::copy(itemsOnlyIn(_wasAfter, _wasBefore, layer), std::back_inserter(items));
                free(gesture, {footprint.gesture, footprint.where, Reach::Removal});
                free(gesture, {footprint.gesture, footprint.where, Reach::Addition});
                // A name that the new table lacks is unknown now; it called the item all the same.
                std::vector<std::string> called;
                for (const IntentEntry& entry : _wasBefore) {
                    for (const std::string& item : items) {
                        for (std::size_t at = entry.text.find('[' + item + '.'); at != std::string::npos;
                             at = entry.text.find('[' + item + '.', at + 1)) {
                            const std::size_t name = at + item.size() + 2;
                            called.push_back("[unknown " + entry.text.substr(name, entry.text.find(']', name) - name) +
                                             ']');
                        }
                    }
                }
                drop([&](const IntentEntry& entry) {
                    return entry.place.starts_with(layer) &&
                           (std::ranges::any_of(items,
                                                [&](const std::string& item) {
                                                    return entry.text.find(item + '.') != std::string::npos;
                                                }) ||
                            std::ranges::any_of(called, [&](const std::string& name) {
                                return entry.text.find(name) != std::string::npos;
                            }));
                });
            }
            return free(gesture, {footprint.gesture, footprint.where, Reach::Joins});
        case Reach::Removal:
        case Reach::Addition: {
            const bool removes = reach == Reach::Removal;
            const std::vector<std::string> items =
                removes ? itemsOnlyIn(_wasBefore, _wasAfter, layer) : itemsOnlyIn(_wasAfter, _wasBefore, layer);
            std::vector<std::string> joins;
            // A join row removed is a link deleted: the join becomes a comma, and its condition goes.
            if (removes) {
                for (const IntentEntry& entry : _wasAfter) {
                    if (entry.text == "," && entry.place.starts_with(layer + "JOIN ") &&
                        std::ranges::find(_wasBefore, entry) == _wasBefore.end()) {
                        joins.push_back(entry.place);
                        joins.push_back(layer + "ON " + entry.place.substr(layer.size() + 5));
                        break;
                    }
                }
            }
            for (const std::string& item : items) {
                joins.push_back(layer + "JOIN " + item);
                joins.push_back(layer + "ON " + item);
                // The first item of FROM, or of a bracket, has no join of its own: the one after it is its.
                if (const std::string next = itemAfter(removes ? _wasBefore : _wasAfter, layer, item); !next.empty()) {
                    const bool hasJoin = std::ranges::any_of(removes ? _wasBefore : _wasAfter, [&](const auto& entry) {
                        return entry.place == layer + "JOIN " + item;
                    });
                    if (!hasJoin || !removes) {
                        joins.push_back(layer + "JOIN " + next);
                        joins.push_back(layer + "ON " + next);
                    }
                }
            }
            // What takes no item and no join takes rows of an ON: a row of the FROM panel, a link's comparison.
            if (removes && items.empty() && joins.empty())
                freeRemovedConditions(layer);
            // A name that no item had may come to be the new item's; one that an item had calls it still.
            const auto wasUnknown = [&](const IntentEntry& entry) {
                return entry.text.find("unknown ") != std::string::npos &&
                       std::ranges::find(_wasBefore, entry) != _wasBefore.end();
            };
            const auto names = [&](const IntentEntry& entry) {
                return std::ranges::any_of(items, [&](const std::string& item) {
                    return entry.text == item || entry.text.find(item + '.') != std::string::npos;
                });
            };
            // The fields of a removed item leave the lists and their places: the keys after them move up.
            if (removes)
                dropContext([&](const IntentEntry& entry) {
                    return isIn(entry, layer, "SELECT") || isIn(entry, layer, "ORDER BY");
                });
            return drop([&](const IntentEntry& entry) {
                if (std::ranges::find(joins, entry.place) != joins.end() || entry.context == "order")
                    return entry.place.starts_with(layer);
                // A subquery takes its own statement with it.
                if (std::ranges::any_of(
                        items, [&](const auto& item) { return entry.place.starts_with(layer + item + " > "); }))
                    return true;
                if (isIn(entry, layer, "FROM"))
                    return names(entry);
                // A star takes in every item of FROM, and a name that no item had may now be the new item's.
                if (!removes && (isIn(entry, layer, "SELECT") && entry.text == "*"))
                    return true;
                if (!removes && (wasUnknown(entry) || names(entry)))
                    return true;
                const bool isList =
                    isIn(entry, layer, "SELECT") || isIn(entry, layer, "GROUP BY") || isIn(entry, layer, "ORDER BY");
                return removes && isList && names(entry);
            });
        }
        }
    }

    /// The first entry that one side has and the other has not; empty when they agree.
    std::string difference() const
    {
        Entries before = withOutputsWritten(_before);
        Entries after = withOutputsWritten(_after);
        for (Entries* side : {&before, &after}) {
            for (IntentEntry& entry : *side) {
                if (entry.context == "grouping")
                    entry.text = sortedGroups(entry.text);
            }
        }
        std::ranges::sort(before);
        std::ranges::sort(after);
        Entries onlyBefore;
        Entries onlyAfter;
        std::ranges::set_difference(before, after, std::back_inserter(onlyBefore));
        std::ranges::set_difference(after, before, std::back_inserter(onlyAfter));
        if (onlyBefore.empty() && onlyAfter.empty())
            return {};
        // In the order of the text, so that the first difference is the first that the reader met.
        const auto first = [](const Entries& only, const Entries& in) {
            return std::ranges::find_if(
                in, [&](const auto& entry) { return std::ranges::find(only, entry) != only.end(); });
        };
        const Entries inOrderBefore = withOutputsWritten(_before);
        const Entries inOrderAfter = withOutputsWritten(_after);
        if (!onlyBefore.empty())
            return "  was:   " + describe(*first(onlyBefore, inOrderBefore)) +
                   (onlyAfter.empty() ? "" : "\n  is:    " + describe(*first(onlyAfter, inOrderAfter)));
        return "  is:    " + describe(*first(onlyAfter, inOrderAfter));
    }

private:
    /// A name that calls an output column means what the column's expression means, written out: `ORDER BY total` is
    /// `ORDER BY SUM(o.price)` where total is that sum.
    /// Whether the form of an output column is written in its stead without brackets: a name, or a call.
    static bool standsByItself(const std::string& form)
    {
        std::size_t opening = 0;
        if (form.starts_with('[')) {
            opening = form.find(']');
            return opening == form.size() - 1;
        }
        while (opening < form.size() &&
               (std::isalnum(static_cast<unsigned char>(form[opening])) || form[opening] == '_'))
            ++opening;
        if (opening == 0 || opening >= form.size() || form[opening] != '(' || !form.ends_with(')'))
            return false;
        int depth = 0;
        for (std::size_t at = opening; at < form.size(); ++at) {
            depth += form[at] == '(' ? 1 : form[at] == ')' ? -1 : 0;
            if (depth == 0)
                return at == form.size() - 1;
        }
        return false;
    }

    /// A grouping with the members of each group in order again, once names in them have been written otherwise.
    static std::string sortedGroups(const std::string& text)
    {
        const std::size_t opening = text.find(" {");
        const std::string head = text.substr(0, opening);
        if (opening == std::string::npos || !text.ends_with('}') ||
            (head != "ANY" && head != "ALL" && head != "NOT ANY" && head != "NOT ALL"))
            return text;
        std::vector<std::string> members;
        std::size_t start = opening + 2;
        int depth = 0;
        for (std::size_t at = start; at + 1 < text.size(); ++at) {
            depth += text[at] == '{' ? 1 : text[at] == '}' ? -1 : 0;
            if (depth == 0 && text.compare(at, 2, "; ") == 0) {
                members.push_back(sortedGroups(text.substr(start, at - start)));
                start = at + 2;
                ++at;
            }
        }
        std::ranges::sort(members);
        std::string sorted = head + " {";
        for (const std::string& member : members)
            sorted += member + "; ";
        return sorted + '}';
    }

    static Entries withOutputsWritten(Entries entries)
    {
        static const std::string Output = "[output (";
        for (IntentEntry& entry : entries) {
            std::string& text = entry.text;
            for (std::size_t at = text.find(Output); at != std::string::npos; at = text.find(Output, at)) {
                std::size_t end = at + Output.size();
                for (int depth = 1; end < text.size() && depth > 0; ++end)
                    depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
                if (end >= text.size() || text[end - 1] != ')' || text[end] != ']')
                    break;
                const std::string form = text.substr(at + Output.size(), end - 1 - at - Output.size());
                text = text.substr(0, at) + (standsByItself(form) ? form : '(' + form + ')') + text.substr(end + 1);
            }
        }
        return entries;
    }

    template <class Taken>
    void drop(const Taken& taken)
    {
        std::erase_if(_before, taken);
        std::erase_if(_after, taken);
    }

    template <class Taken>
    void dropContext(const Taken& taken)
    {
        for (Entries* side : {&_before, &_after}) {
            for (IntentEntry& entry : *side) {
                if (taken(entry) && entry.context != "grouping" && entry.context != "order" &&
                    entry.context != "modifier")
                    entry.context.clear();
            }
        }
    }

    /// A moved row keeps its text and NOT. The groups may change, unless the rows were joined by one connective and
    /// no bracket was negated: then the clause means what it meant.
    template <class Taken>
    void freeGroups(const Taken& taken)
    {
        std::set<std::string> kept;
        for (const IntentEntry& entry : _before) {
            if (!taken(entry) || entry.context == "grouping")
                continue;
            const bool mixed =
                entry.context.find("NOT") != std::string::npos ||
                (entry.context.find("ANY") != std::string::npos && entry.context.find("ALL") != std::string::npos);
            if (!mixed)
                kept.insert(entry.place);
            else
                kept.insert("mixed " + entry.place);
        }
        const auto oneConnective = [&](const std::string& place) {
            return kept.contains(place) && !kept.contains("mixed " + place);
        };
        for (Entries* side : {&_before, &_after}) {
            for (IntentEntry& entry : *side) {
                if (taken(entry) && entry.context != "grouping")
                    entry.context.clear();
            }
            std::erase_if(*side, [&](const IntentEntry& entry) {
                return taken(entry) && entry.context == "grouping" && !oneConnective(entry.place);
            });
        }
    }

    /// A condition row removed takes itself, and what it held. Those that stay in its chain keep their texts and what
    /// negates them, while the groups around them may close, as a bracket left with one row does.
    void freeRemovedConditions(const std::string& layer)
    {
        const auto isRow = [&](const IntentEntry& entry) {
            return isIn(entry, layer, "ON") && entry.context != "grouping";
        };
        // The NOT of each group around a row, taken into the row.
        const auto asNegatedAlone = [](IntentEntry& entry) {
            bool isNegated = false;
            for (std::size_t at = 0; at <= entry.context.size(); at = entry.context.find(" > ", at) + 3) {
                isNegated ^= entry.context.compare(at, 4, "NOT ") == 0;
                if (entry.context.find(" > ", at) == std::string::npos)
                    break;
            }
            if (entry.text.starts_with("NOT ")) {
                isNegated = !isNegated;
                entry.text.erase(0, 4);
            }
            entry.text.insert(0, isNegated ? "NOT " : "");
            entry.context.clear();
        };
        for (Entries* side : {&_before, &_after}) {
            for (IntentEntry& entry : *side) {
                if (isRow(entry))
                    asNegatedAlone(entry);
            }
        }
        // Each row as often as the other side has it.
        std::set<std::string> chains;
        Entries kept = _after;
        std::erase_if(_before, [&](const IntentEntry& entry) {
            if (!isRow(entry))
                return false;
            if (const auto found = std::ranges::find(kept, entry); found != kept.end()) {
                kept.erase(found);
                return false;
            }
            chains.insert(entry.place);
            return true;
        });
        drop([&](const IntentEntry& entry) { return entry.context == "grouping" && chains.contains(entry.place); });
    }

    /// Where one item is called otherwise, its old name reads as the new one. False where that is not so.
    bool rename(const std::string& layer)
    {
        // Once for each layer, however many gestures there may have called the item otherwise.
        if (_renamedLayers.contains(layer))
            return true;
        const std::vector<std::string> gone = itemsOnlyIn(_wasBefore, _wasAfter, layer);
        const std::vector<std::string> come = itemsOnlyIn(_wasAfter, _wasBefore, layer);
        // An item of another table, or a subquery in the place of a table, is another item.
        const auto kindOf = [](const std::string& item) { return item.substr(0, item.find_first_of(" #")); };
        if (gone.size() != 1 || come.size() != 1 || kindOf(gone.front()) != kindOf(come.front()))
            return false;
        // Only the whole name: an item's name may begin another's.
        const auto renamed = [&](std::string text) {
            const std::string& old = gone.front();
            for (std::size_t at = text.find(old); at != std::string::npos;) {
                const std::string_view rest = std::string_view(text).substr(at + old.size());
                if (rest.empty() || rest.starts_with('.') || rest.starts_with(" >") || rest.starts_with(']')) {
                    text.replace(at, old.size(), come.front());
                    at = text.find(old, at + come.front().size());
                } else {
                    at = text.find(old, at + 1);
                }
            }
            return text;
        };
        // The statements around the layer have items of their own, which may go by the same name; so may those
        // inside it, and there a name means the innermost item that has it.
        const auto hasOwnItem = [&](const std::string& place) {
            for (std::size_t inner = place.find(" > ", layer.size()); inner != std::string::npos;
                 inner = place.find(" > ", inner + 3)) {
                const std::string from = place.substr(0, inner + 3) + "FROM";
                if (std::ranges::any_of(_wasBefore, [&](const IntentEntry& item) {
                        return item.place == from && item.text == gone.front();
                    }))
                    return true;
            }
            return false;
        };
        _renamedLayers.insert(layer);
        // A subquery of FROM is called otherwise with the item.
        const std::string oldPath = layer + gone.front() + " > ";
        for (IntentEntry& entry : _before) {
            if (!entry.place.starts_with(layer))
                continue;
            const bool isInside = entry.place.find(" > ", layer.size()) != std::string::npos;
            const bool keepsNames = hasOwnItem(entry.place);
            if (isInside && entry.place.starts_with(oldPath))
                entry.place.replace(layer.size(), gone.front().size(), come.front());
            else if (!isInside)
                entry.place = layer + renamed(entry.place.substr(layer.size()));
            if (!keepsNames)
                entry.text = renamed(entry.text);
        }
        return true;
    }

    static std::string itemAfter(const Entries& entries, const std::string& layer, const std::string& item)
    {
        bool found = false;
        for (const IntentEntry& entry : entries) {
            if (entry.place != layer + "FROM")
                continue;
            if (found)
                return entry.text;
            found = entry.text == item;
        }
        return {};
    }

    Entries _before;
    Entries _after;
    const Entries _wasBefore; ///< before anything was freed
    const Entries _wasAfter;
    std::set<std::string> _renamedLayers; ///< the layers whose entries call a renamed item by its new name
};

/// Causes of faults of intent that are known and not mended yet, each named as narrowly as its faults allow: a fault
/// whose gestures reach as `reach` does and whose first difference matches `difference` is counted, not failed on,
/// unless QB_RESTLESS_STRICT is set. Mend the cause, then take its row away.
struct KnownCause {
    const char* name;
    Reach reach;
    const char* difference; ///< a regular expression over the first entry that differs
    const char* example;    ///< a reproduction
};

const std::array<KnownCause, 0> KnownCauses{};

/// What a check has found wrong.
struct Fault {
    enum Kind { Join, Rewrite, Rows, Read, Refusal, Intent };

    Kind kind;
    std::string detail; ///< the join, the text written again, the parser's message or the server's
    std::string sql;
    int layer = 0;    ///< where the window stood
    Texts shown = {}; ///< for other rows, those of the window and those read back
    Texts read = {};
};

/// Hands over each widget of the application that takes a press of a mouse button or of a key, before it acts on it.
class PressWatch : public QObject {
public:
    explicit PressWatch(std::function<void(QWidget*)> pressed) : _pressed(std::move(pressed))
    {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress) {
            if (auto* widget = qobject_cast<QWidget*>(watched))
                _pressed(widget);
        }
        return false;
    }

    std::function<void(QWidget*)> _pressed;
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
        std::vector<Gesture> made = {};
        bool warns = false; ///< whether Build would warn after it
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
        const PressWatch presses([this](QWidget* widget) { noteLanding(widget); });
        hooks.errors.clear();
        host.setCalm(false);
        aimed = &host.shop();
        const Subscription layers = followShownLayers(host.shop());
        quotesNames = host.quotesNames();
        steps = {{"open", host.shop().engine.buildQuery(), {}, wouldWarn()}};
        const auto makeEdit = [&](const std::function<void()>& make) {
            const std::string before = host.shop().sql();
            make();
            if (const std::string after = host.shop().sql(); after != before) {
                ++tally["edits"];
                // A text that the host handed over may be read in a later turn.
                if (parsesPending)
                    made.push_back({"host: parse", "", ""});
                // The links that the host's foreign keys make for a new table come in a later turn.
                if (linksPending)
                    made.push_back({"host: links by foreign key", "join editor", layerPlace(host.shop().engine)});
                parsesPending = parsesPending && host.shop().engine.isParsingQuery();
                trace("    " + after);
                steps.push_back({std::exchange(gestures, {}), host.shop().engine.buildQuery(), std::exchange(made, {}),
                                 wouldWarn()});
            }
        };
        for (int gesture = 0; gesture < GesturesPerRound && !HasFailure(); ++gesture) {
            makeEdit([&] { user.makeGesture(); });
            if (!dice.oneIn(GesturesBetweenChecks))
                continue;
            // Before looking, the user finishes what they have started.
            for (int turn = 0; turn < TidyingBeforeCheck && wouldWarn(); ++turn) {
                bool isTidied = false;
                makeEdit([&] {
                    note("come to rest");
                    user.comeToRest();
                    isTidied = user.tidyUp();
                });
                if (!isTidied)
                    break;
            }
            note("check");
            layersSinceCheck = {layerPlace(host.shop().engine)};
            host.setCalm(true);
            // The user looks once what the host was still doing has come in, such as the fields of a new table,
            // which may mark the last edit.
            makeEdit([&] {
                note("host: finish what is under way");
                hooks.settle();
                processEvents();
            });
            steps.back().warns = wouldWarn();
            linksPending = false;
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
            // A refused SQL text stays in its editor, and each further confirmation of it is refused the same way.
            std::vector<std::string> errors = hooks.errors;
            const auto repeated = std::ranges::ssize(std::ranges::unique(errors));
            EXPECT_LE(std::ssize(hooks.errors) - refusedNames - repeated, host.badTexts() + user.riskyCommands())
                << testing::PrintToString(hooks.errors);
            expectMeaningKept(host, user, server);
            host.setCalm(false);
            steps = {{"check", host.shop().engine.buildQuery(), {}, wouldWarn()}};
        }
        // Whatever is open stays open, and whatever is queued stays queued.
        for (int count = dice.below(3); count > 0; --count)
            host.meddle();
        if (dice.oneIn(2))
            host.shop().window.close();
        aimed = nullptr;
        made.clear();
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
    void expectMeaningKept(RestlessHost& host, RestlessUser& user, ShopServer* server)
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

        user.forgetWildTexts([&](const std::string& text) { return !stands(text, sql); });
        const bool isWild = !host.quotesNames() ||
                            std::ranges::any_of(user.wildTexts(), [&](const auto& text) { return stands(text, sql); });
        const ReadBack back = readBack(sql, shop.engine, shop.catalog);
        // What is not filled in yet cannot be written; so Build warns.
        const bool warns = buildWouldWarn(shop.window);
        if (warns && qEnvironmentVariableIsSet("QB_DIAG")) {
            std::string marked;
            for (const std::string& line : contentsOf(shop.window))
                if (line.ends_with("!") || line.starts_with("red: "))
                    marked += line + " | ";
            ++tally["diag: " + marked];
        }
        // And what else keeps the check from being judged in full.
        if (!warns && isWild && qEnvironmentVariableIsSet("QB_DIAG")) {
            std::string typed = host.quotesNames() ? "" : "names left unquoted | ";
            for (const std::string& text : user.wildTexts())
                typed += stands(text, sql) ? "typed: " + text + " | " : "";
            ++tally["diag: " + typed];
        }
        if (hasUntypedJoin && !warns)
            report({Fault::Join, "a join of no type is written as nothing, and Build does not warn", sql, layer},
                   server);
        ++tally[warns ? "check: Build would warn" : isWild ? "check: typed text stands" : "check: judged in full"];
        expectIntentKept(shop, server);
        if (warns || isWild)
            return;
        const Texts shownRaw = shownRows(shop.window);
        const bool rowsSplit = showsSeveralConditionsInOne(shownRaw, dialect);
        if (back.message.empty() && back.sql != sql && !rowsSplit)
            report({Fault::Rewrite, back.sql, sql, layer}, server);
        if (!back.message.empty()) {
            report({Fault::Read, back.message, sql, layer}, server);
        } else if (back.rows && !rowsSplit) {
            const Texts shown = asMeant(shownRaw, dialect);
            if (const Texts read = asMeant(*back.rows, dialect); read != shown)
                report({Fault::Rows, difference(shown, read), sql, layer, shown, read}, server);
        }
        if (!server || folded(sql).empty())
            return;
        if (readsTable(shop.engine, host.tableListedOtherwise())) {
            ++tally["check: not run, as the host lists a table otherwise than the server has it"];
            return;
        }
        ++tally["check: run on the server"];
        if (const std::string refusal = server->refusal(sql);
            !refusal.empty() && !isRefusedForTypes(server->type(), refusal, hasFieldAsCondition(shop.engine)))
            report({Fault::Refusal, refusal, sql, layer}, server);
    }

    /// Each edit since the last check changed only what its gestures reach, unless Build warns.
    void expectIntentKept(ShopWindow& shop, ShopServer* server)
    {
        std::map<std::string, Intent> intents;
        const auto intentAt = [&](const std::string& sql) -> const Intent& {
            auto found = intents.find(sql);
            if (found == intents.end())
                found = intents.emplace(sql, intentOf(sql, shop.engine, shop.catalog)).first;
            return found->second;
        };
        for (std::size_t step = 1; step < steps.size(); ++step) {
            // What the window has marked already may read as something else before the edit.
            if (steps[step - 1].warns) {
                ++tally["edit: made where Build warned already"];
                continue;
            }
            const Intent& before = intentAt(steps[step - 1].sql);
            const Intent& after = intentAt(steps[step].sql);
            Judgement judgement(before.entries, after.entries);
            // Names left unquoted may fold otherwise when read back, as expectMeaningKept says.
            bool isJudged = before.message.empty() && after.message.empty() && quotesNames;
            bool keepsMeaning = true;
            std::string reached;
            // An item called otherwise is read as the same item before anything else is taken away.
            std::vector<Gesture> made = steps[step].made;
            std::ranges::stable_partition(made, [](const Gesture& gesture) {
                const Reach reach = footprintOf(gesture).reach;
                return reach == Reach::Rename || reach == Reach::Items;
            });
            for (const Gesture& gesture : made)
                judgement.followRename(gesture, footprintOf(gesture));
            for (const Gesture& gesture : made) {
                const Footprint& footprint = footprintOf(gesture);
                isJudged &= footprint.reach != Reach::Everything;
                keepsMeaning &= footprint.reach == Reach::Nothing || footprint.reach == Reach::Order ||
                                footprint.reach == Reach::Leaves || footprint.reach == Reach::Rename;
                judgement.free(gesture, footprint);
                for (const std::string& layer : gesture.lagging) {
                    Gesture there = gesture;
                    there.layer = layer;
                    judgement.free(there, footprint);
                }
                reached += "  " + gesture.name + " in " + gesture.where + (gesture.layer.empty() ? "" : " of ") +
                           gesture.layer + " reaches what \"" + footprint.gesture + "\" does\n";
            }
            ++tally[isJudged ? "edit: judged by intent" : "edit: made anew, not judged by intent"];
            if (!isJudged)
                continue;
            std::string difference = judgement.difference();
            if (difference.empty() && keepsMeaning && steps[step].warns)
                difference = "  it keeps every entry, yet Build now warns";
            else if (difference.empty())
                continue;
            else if (steps[step].warns) {
                ++tally["edit: changed outside its reach, and Build warns"];
                continue;
            }
            const auto known = std::ranges::find_if(KnownCauses, [&](const KnownCause& cause) {
                return std::ranges::any_of(
                           steps[step].made,
                           [&](const Gesture& gesture) { return footprintOf(gesture).reach == cause.reach; }) &&
                       std::regex_match(difference, std::regex(cause.difference));
            });
            const std::string detail = "\n" + reached + "  before: " + folded(steps[step - 1].sql) +
                                       "\n  after:  " + folded(steps[step].sql) + '\n' + difference;
            if (known != KnownCauses.end() && !qEnvironmentVariableIsSet("QB_RESTLESS_STRICT")) {
                ++tally[std::string("known cause: ") + known->name];
                trace("Known cause: " + detail);
                continue;
            }
            report({Fault::Intent, detail, steps[step].sql, shop.engine.currentTopLevelQueryComponentLayer()}, server);
            return;
        }
    }

    bool wouldWarn() const { return aimed && Tools::Validation::hasInvalidComponents(&aimed->engine, &aimed->window); }

    /// Where the user aims now: the join editor, the diagram, the object tree, or the clause of the panel shown.
    std::string whereNow() const
    {
        if (!aimed)
            return "";
        if (shownMenu())
            return lastWhere;
        if (shownPopover())
            return popoverWhere;
        const QWidget* focus = QApplication::focusWidget();
        if (focus && aimed->window.findChild<QBDiagramPanelViewController*>()->isAncestorOf(focus))
            return "diagram";
        if (focus && aimed->objectTree()->parentWidget()->isAncestorOf(focus))
            return "tree";
        return aimed->currentPanel() ? aimed->currentPanel()->title().toStdString() : "";
    }

    void report(Fault fault, ShopServer* server)
    {
        constexpr std::array Checks{"a join is written as another type than its row reads: ",
                                    "written again, the SQL reads otherwise:\n",
                                    "read back, the SQL shows other rows:\n",
                                    "the SQL does not read back: ",
                                    "the server refuses the SQL: ",
                                    "a gesture has changed what it did not touch, and Build does not warn: "};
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

    /// Whether a condition is a field alone, as a custom condition made of a field that the user picked.
    static bool hasFieldAsCondition(const QBEngine& engine)
    {
        const auto isField = [](SQLAbstractConditionComponent* condition) {
            const auto* value = dynamic_cast<const SQLConditionValueComponent*>(condition);
            return value && value->values.size() == 1 && dynamic_cast<const SQLFieldColumnComponent*>(value->first());
        };
        const auto holdsField = [&](const ConditionSlot& head) {
            return std::ranges::any_of(Tools::Detail::conditionsOf(head.get()), isField);
        };
        return std::ranges::any_of(allStatements(engine), [&](const SQLSelectStmtComponent* statement) {
            const auto joins =
                Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(statement->from.root.get());
            return holdsField(statement->where.conditions) || holdsField(statement->having.conditions) ||
                   std::ranges::any_of(joins, [&](const auto* join) { return holdsField(join->conditions); });
        });
    }

    /// The main query and every subquery of FROM, in any depth.
    /// Whether a statement of the query has the table among its items.
    static bool readsTable(const QBEngine& engine, const NamePath& table)
    {
        if (table.size() != 2)
            return false;
        return std::ranges::any_of(allStatements(engine), [&](const SQLSelectStmtComponent* statement) {
            return std::ranges::any_of(flattenSourceNodeTree(statement->from.root.get()), [&](const auto* item) {
                const auto* named = dynamic_cast<const SQLIdentifierSourceComponent*>(item);
                return named && Tools::String::equalsIgnoringCase(named->name, table[1]) &&
                       Tools::String::equalsIgnoringCase(named->schemaName(engine.currentSchema()), table[0]);
            });
        });
    }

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

    /// A popover edits what the view that it points at shows; the join editor, the joins. One that points at no view
    /// of the window edits what the user's last gesture aimed at: the host's doings open none. Each open popover keeps
    /// the place where it was first seen: another may open over it meanwhile (a click in the diagram opens the join
    /// editor a moment later), and the view that it points at may be gone by the time it is shown again.
    void notePopover()
    {
        if (!aimed)
            return;
        std::erase_if(popoverPlaces, [](const auto& entry) { return !entry.first || !entry.first->isOpen(); });
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            for (const auto* popover : window->findChildren<QBInputPopover*>(Qt::FindDirectChildrenOnly)) {
                if (popover->isOpen() && !placeKnownOf(*popover))
                    popoverPlaces.emplace_back(popover, placeOfPopover(*popover));
            }
        }
        if (const QBInputPopover* popover = shownPopover())
            popoverWhere = placeOfPopover(*popover);
    }

    const std::string* placeKnownOf(const QBInputPopover& popover) const
    {
        const auto known =
            std::ranges::find_if(popoverPlaces, [&](const auto& entry) { return entry.first == &popover; });
        return known == popoverPlaces.end() ? nullptr : &known->second;
    }

    std::string placeOfPopover(const QBInputPopover& popover) const
    {
        if (const std::string* known = placeKnownOf(popover))
            return *known;
        const std::string place = placeOf(popover.nextToView());
        return dynamic_cast<const QBGXJoinSelectionView*>(popover.view()) ? "join editor"
               : !place.empty()                                           ? place
                                                                          : userWhere;
    }

    /// A window that lags may have put another panel under the pointer since the user aimed, so a gesture is made
    /// where its first press lands: in a menu, at the control whose menu it is; in a popover, at what the popover
    /// edits. A press that closes a popover from outside, or a menu, confirms what that edits.
    void noteLanding(QWidget* widget)
    {
        if (!isLanding || made.empty() || !aimed)
            return;
        isLanding = false;
        QWidget* target = widget;
        while (target && qobject_cast<QMenu*>(target->window()))
            target = target->window()->parentWidget();
        const QBInputPopover* popover = nullptr;
        for (QObject* object = target; object && !popover; object = object->parent())
            popover = qobject_cast<const QBInputPopover*>(object);
        if (!popover && (madeInPopover || (madeInMenu && target == widget)))
            return;
        const std::string place = popover ? placeOfPopover(*popover) : placeOf(target);
        if (place.empty() || place == made.back().where)
            return;
        ++tally["gesture: landed elsewhere than aimed"];
        trace("  landed in " + place);
        made.back().where = place;
        lastWhere = userWhere = place;
    }

    /// A window that lags may still show, and edit, a layer that it heard of before the engine's current one: the
    /// diagram hears of a change as soon as the engine tells it, the panels once the job that the notice leaves them
    /// has run, or earlier when another notice has them read the query again; and a view may wait to show the new
    /// layer. So any layer of the gestures since the last edit may still be shown.
    void noteLaggingLayers(Gesture& gesture) const
    {
        if (!aimed || gesture.name.starts_with("host: "))
            return;
        std::vector<const std::string*> layers{&layerOfDiagram, &layerOfPanels};
        for (const Gesture& earlier : made)
            layers.push_back(&earlier.layer);
        // A panel that is not shown reads its rows again when it is, so it may show a layer of any gesture since the
        // user last looked.
        for (const std::string& seen : layersSinceCheck)
            layers.push_back(&seen);
        for (const std::string* layer : layers) {
            if (*layer != gesture.layer && std::ranges::find(gesture.lagging, *layer) == gesture.lagging.end())
                gesture.lagging.push_back(*layer);
        }
    }

    /// Follows the layer that the diagram and the panels show, hearing of a change as they do.
    Subscription followShownLayers(ShopWindow& shop)
    {
        layerOfDiagram = layerOfPanels = layerPlace(shop.engine);
        return NotificationCenter::defaultCenter().addObserver(
            TopLevelQueryComponentLayerDidChangeNotification, shop.engine.identifier(), [this, &shop](const auto&) {
                layerOfDiagram = layerPlace(shop.engine);
                runOnMainThread(&shop.window, [this, &shop] { layerOfPanels = layerPlace(shop.engine); });
            });
    }

    /// The diagram, the tree or the clause whose panel holds the widget; empty for any other.
    std::string placeOf(const QWidget* widget) const
    {
        if (!widget)
            return "";
        if (aimed->window.findChild<QBDiagramPanelViewController*>()->isAncestorOf(widget))
            return "diagram";
        if (aimed->objectTree()->parentWidget()->isAncestorOf(widget))
            return "tree";
        for (const auto* panel : aimed->window.findChildren<QBTopLevelElementPanelViewController*>()) {
            if (panel->isAncestorOf(widget) && !panel->title().isEmpty())
                return panel->title().toStdString();
        }
        return "";
    }

    void note(const std::string& entry)
    {
        notePopover();
        ++tally[entry];
        parsesPending |= entry.starts_with("host: parse");
        linksPending |=
            entry.starts_with("tree: double click") || entry.starts_with("tree: drag") || entry == "menu: Insert";
        if (entry.starts_with("panel ")) {
            panelAimed = entry.substr(std::string_view("panel ").size());
        } else if (!entry.starts_with("popover: ")) {
            std::string where = entry.starts_with("diagram: ") ? "diagram"
                                : entry.starts_with("tree: ")  ? "tree"
                                : !panelAimed.empty()          ? std::exchange(panelAimed, {})
                                                               : whereNow();
            lastWhere = where;
            if (!entry.starts_with("host: "))
                userWhere = where;
            // How often the gestures that move, insert, ungroup and remove reach each place.
            static const std::regex Counted(
                "click Move (Up|Down)|row: drag|menu: (Insert|Ungroup|Remove|Toggle Negator)");
            if (std::regex_match(entry, Counted))
                ++tally["reached: " + entry + " in " + where];
            made.push_back({entry, std::move(where), aimed ? layerPlace(aimed->engine) : ""});
            noteLaggingLayers(made.back());
            layersSinceCheck.insert(made.back().layer);
            isLanding = !entry.starts_with("host: ");
            madeInMenu = shownMenu() != nullptr;
            madeInPopover = !madeInMenu && shownPopover() != nullptr;
        }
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
    ShopWindow* aimed = nullptr; ///< the window of the round
    std::vector<Gesture> made;   ///< since the last edit
    std::string lastWhere;
    std::string userWhere;                  ///< that of the last gesture that the user made, not the host
    std::string panelAimed;                 ///< the panel that the next gesture is made in
    std::string layerOfDiagram;             ///< the layer that the diagram shows, as the entries of an intent begin
    std::string layerOfPanels;              ///< and the panels
    std::set<std::string> layersSinceCheck; ///< those of the gestures since the user last looked
    bool parsesPending = false;
    bool linksPending = false;
    bool quotesNames = true;
    using PopoverPlace = std::pair<QPointer<const QBInputPopover>, std::string>;
    std::vector<PopoverPlace> popoverPlaces; ///< each open popover, and what it edits
    std::string popoverWhere;                ///< what the innermost open popover edits
    bool isLanding = false;                  ///< whether the last gesture noted has yet to press anything
    bool madeInMenu = false;                 ///< whether a menu was shown when it was noted
    bool madeInPopover = false;              ///< whether a popover was, and no menu
    std::vector<std::string> faults;
};

TEST_P(RestlessUserTest, TheWindowSurvivesAndShowsExactlyTheModel)
{
    const int rounds = setting("QB_RESTLESS_GESTURES", DefaultGestures) / GesturesPerRound;
    const int firstSeed = setting("QB_RESTLESS_SEED", 1);
    for (int seed = firstSeed; seed < firstSeed + rounds && !HasFailure(); ++seed) {
        // A round that the user cannot go on with is a fault of its own; the next round starts afresh.
        try {
            playRound(seed);
        } catch (const std::exception& error) {
            ++tally["fault"];
            const std::string text = "the round with seed " + std::to_string(seed) + " stopped: " + error.what();
            std::cout << "Fault: " << text << '\n' << std::flush;
            if (faults.size() < FaultsShown)
                faults.push_back(text);
        }
        hooks.holdWorker(false);
        hooks.settle();
        processEvents();
    }
    for (const auto& [entry, count] : tally)
        std::cout << count << '\t' << entry << '\n';
    std::cout << "Checks: " << tally["check"] << ", Build would warn: " << tally["check: Build would warn"]
              << ", judged in full: " << tally["check: judged in full"]
              << ", run on a server: " << tally["check: run on the server"] << "; edits: " << tally["edits"]
              << ", judged by intent: " << tally["edit: judged by intent"] << '\n';
    EXPECT_GT(tally["edits"], rounds * GesturesPerRound / 10) << "The gestures miss their aims";
    EXPECT_EQ(tally["fault"], 0) << "The SQL means something else than the window shows; the first:\n"
                                 << testing::PrintToString(faults);
}

QB_UNDER_BOTH_HOOKS(RestlessUserTest);

/// A typed text stands as long as the SQL holds it, also where the window has qualified its names.
TEST(TypedTextOfTheUser, StandsWithItsNamesQualified)
{
    const std::array<std::tuple<const char*, const char*, bool>, 8> Cases{{
        {"x -- y\nz", "SELECT 1 FROM q HAVING q.x -- y\n\tq.z", true},
        {"a.x = 1", "SELECT 1 FROM a AS d WHERE d.x = 1", true},
        {"x", "SELECT \"q\".x FROM q", true},
        {"a", "SELECT ba FROM t", false},
        {"a", "SELECT a2.y FROM t AS a2", false},
        {"'a_b'", "SELECT 1 FROM t WHERE t.x = 'a_b'", true},
        {"'a_b'", "SELECT 1 FROM t WHERE t.x = 'A_b'", true},
        {"1 = 2 AND 3 = 3", "SELECT 1 FROM t WHERE 1 = 2 AND 3 = 4", false},
    }};
    for (const auto& [typed, sql, standing] : Cases)
        EXPECT_EQ(stands(typed, sql), standing) << typed << " in " << sql;
}

/// Custom text that is one comparison reads back as that comparison, whose row shows the operator's own words.
TEST(ReadBack, TakesCustomTextOfOneComparisonAsThatComparison)
{
    const std::array<std::pair<const char*, const char*>, 5> Cases{{
        {"a.x = 1 [Custom]", "a.x = 1"},
        {"a.x LIKE 'x%' [Custom] AND", "a.x is like 'x%' AND"},
        {R"("b LIKE 'z%'".z IS NOT NULL [Custom] AND)", R"("b LIKE 'z%'".z is not null AND)"},
        {"NOT a.y is null [Custom]", "NOT a.y is null"},
        {"`1, 2`.city IN ('Rome','Oslo') [Custom] OR", "`1, 2`.city is in list 'Rome','Oslo' OR"},
    }};
    for (const auto& [shown, read] : Cases)
        EXPECT_EQ(asReaderTakesIt(shown, DatabaseTypeSQLite), read) << shown;
    // Inside a bracket, the row's indentation stays before the condition that it reads back as.
    EXPECT_EQ(asReaderTakesIt("    NOT a.y is empty AND", DatabaseTypeSQLServer), "    NOT DATALENGTH(a.y) = 0 AND");
}

/// The judge of intent sees the faults that users found, and lets pass what the gesture reached.
TEST(IntentOfAnEdit, IsKeptOutsideTheReachOfItsGestures)
{
    struct Case {
        DatabaseType type;
        const char* gesture;
        const char* where;
        const char* before;
        const char* after;
        const char* firstDifference; ///< empty where the edit kept what it did not reach
    };
    const std::array Cases{
        // A move within one connective keeps the meaning; a connective that no row showed does not.
        Case{DatabaseTypeSQLite, "click Move Down", "WHERE", "SELECT * FROM a WHERE a.x = 1 AND a.y = 2",
             "SELECT * FROM a WHERE a.y = 2 AND a.x = 1", ""},
        Case{DatabaseTypeSQLite, "click Move Down", "WHERE", "SELECT * FROM a WHERE a.id > 2 OR a.f = 1",
             "SELECT * FROM a WHERE a.f = 1 AND a.id > 2", "WHERE (grouping): ANY {"},
        Case{DatabaseTypePostgreSQL, "click Move Down", "join editor",
             "SELECT * FROM a JOIN b ON a.id = b.id OR a.x = b.x",
             "SELECT * FROM a JOIN b ON a.x = b.x AND a.id = b.id", "ON shop.b (grouping): ANY {"},
        Case{DatabaseTypePostgreSQL, "click Move Down", "join editor",
             "SELECT * FROM a JOIN b ON a.id = b.id AND a.x = b.x OR a.y = b.y",
             "SELECT * FROM a JOIN b ON a.x = b.x AND a.id = b.id OR a.y = b.y", ""},
        // A removed item takes its own join; another join's condition stays.
        Case{DatabaseTypeSQLite, "menu: Remove", "FROM", "SELECT * FROM a JOIN b ON a.id = b.id", "SELECT * FROM a",
             ""},
        Case{DatabaseTypeMariaDB, "menu: Remove", "FROM",
             "SELECT * FROM a JOIN b ON a.id = b.id LEFT JOIN c ON b.id = c.id AND c.x > 15",
             "SELECT * FROM a LEFT JOIN c ON c.x > 15", "was:   ON shop.c (ALL): [shop.b.id] = [shop.c.id]"},
        // A condition row removed takes itself: the others of its chain stay, with what negates them.
        Case{DatabaseTypeMariaDB, "click Remove", "FROM",
             "SELECT * FROM a JOIN (b, c) ON (a.id = b.id AND a.z = 5), d WHERE d.x = a.x",
             "SELECT * FROM a JOIN (b, c) ON (a.z = 5), d WHERE d.x = a.x", ""},
        Case{DatabaseTypePostgreSQL, "menu: Remove", "FROM",
             "SELECT * FROM a JOIN b ON a.x = b.x AND NOT (a.id = b.id AND a.z = 5)",
             "SELECT * FROM a JOIN b ON a.x = b.x AND NOT (a.z = 5)", ""},
        Case{DatabaseTypePostgreSQL, "menu: Remove", "FROM",
             "SELECT * FROM a JOIN b ON a.x = b.x AND NOT (a.id = b.id AND a.z = 5)",
             "SELECT * FROM a JOIN b ON a.x = b.x AND a.z = 5", "is:    ON shop.b: [shop.a.z] = 5"},
        Case{DatabaseTypeSQLite, "menu: Remove", "diagram",
             "SELECT * FROM a JOIN b ON a.id = b.id AND a.x = b.x LEFT JOIN c ON b.y = c.y",
             "SELECT * FROM a JOIN b ON a.x = b.x LEFT JOIN c ON c.y > 1", "is:    ON shop.c: [shop.c.y] > 1"},
        // A deleted link leaves the later conditions as they are.
        Case{DatabaseTypeSQLite, "menu: Remove", "FROM",
             "SELECT * FROM a LEFT JOIN b ON a.id = b.id LEFT JOIN c ON b.id = c.id AND a.x = c.x",
             "SELECT * FROM a, b LEFT JOIN c ON b.id = c.id", "was:   ON shop.c (ALL): [shop.b.id] = [shop.c.id]"},
        // A name of USING that one side no longer gives matches nothing.
        Case{DatabaseTypePostgreSQL, "click Remove", "SELECT",
             "SELECT * FROM a JOIN (SELECT b.x FROM b) AS s USING (x)",
             "SELECT * FROM a JOIN (SELECT b.id FROM b) AS s USING (x)",
             "is:    JOIN subquery s: JOIN USING x of nothing;"},
        // A key that called an output column by its alias may call it by its expression.
        Case{DatabaseTypeSQLite, "type", "SELECT", "SELECT SUM(o.price) AS total FROM orders AS o ORDER BY total DESC",
             "SELECT SUM(o.price) AS n FROM orders AS o ORDER BY SUM(o.price) DESC", ""},
        // A column alias renamed onto a column's name: SQLite's WHERE takes the column.
        Case{DatabaseTypeSQLite, "click Alias", "SELECT", "SELECT a.x * 2 AS d FROM a WHERE d > 30",
             "SELECT a.x * 2 AS y FROM a WHERE y > 30", "is:    WHERE: [shop.a.y] > 30"},
        // A text typed in the place of an item replaces it: the new item brings what it holds. It keeps the alias of
        // the old one, so the names that called the old item by it call the new one.
        Case{DatabaseTypeMySQL, "type", "FROM", "SELECT orders.id FROM orders, products",
             "SELECT orders.id FROM orders, (SELECT id FROM b)", ""},
        Case{DatabaseTypeMySQL, "type", "FROM", "SELECT orders.id FROM orders, products AS p WHERE p.id > 1",
             "SELECT orders.id FROM orders, b AS p WHERE p.id > 1", ""},
        Case{DatabaseTypeMariaDB, "pick a node", "FROM", "SELECT e.id FROM a AS e, b WHERE e.z LIKE 'x%'",
             "SELECT e.id FROM c AS e, b WHERE e.z LIKE 'x%'", ""},
        // A name that called the old item by its table's name goes with it, or calls nothing now.
        Case{DatabaseTypeMySQL, "pick a node", "FROM", "SELECT c.id FROM c HAVING SUM(c.y) = SUM(c.x)",
             "SELECT d.id FROM d HAVING SUM(d.y) = SUM(d.x)", ""},
        Case{DatabaseTypeMySQL, "type", "FROM", "SELECT orders.id FROM orders, products WHERE products.id > 1",
             "SELECT orders.id FROM orders, b WHERE products.id > 1", "is:    WHERE: [unknown products.id] > 1"},
        // Another table picked for an item leaves a subquery's own item of the old table as it is.
        Case{DatabaseTypeMariaDB, "pick a node", "FROM", "SELECT a.y FROM a, (SELECT a.* FROM a) AS s",
             "SELECT d.y FROM d, (SELECT a.* FROM a) AS s", ""},
        // Quoted, a name keeps its letter case where the server folds the others: "C" is no other name of c.
        Case{DatabaseTypePostgreSQL, "tree: double click", "tree", R"(SELECT "C".x FROM a AS "C")",
             R"(SELECT "C".x FROM a AS "C", c)", ""},
        Case{DatabaseTypeOracle, "type", "FROM", R"(SELECT "b".x FROM B, "b")", R"(SELECT "b".x FROM B "n", "b")", ""},
        // Of two output columns of a name SQLite takes the first, which PostgreSQL refuses as ambiguous; a removed
        // one is written in its stead, in brackets where it needs them.
        Case{DatabaseTypeSQLite, "click Alias", "SELECT", "SELECT 1 + 2 AS k, a.y FROM a ORDER BY k",
             "SELECT 1 + 2 AS k, a.y AS k FROM a ORDER BY k", ""},
        Case{DatabaseTypePostgreSQL, "click Alias", "SELECT", "SELECT 1 + 2 AS k, a.y FROM a ORDER BY k",
             "SELECT 1 + 2 AS k, a.y AS k FROM a ORDER BY k", "ambiguous output k"},
        Case{DatabaseTypeSQLite, "click Remove", "SELECT", "SELECT a.x + 1 AS k, a.y AS k FROM a ORDER BY k",
             "SELECT a.y AS k FROM a ORDER BY (a.x + 1)", ""},
        // A renamed item takes its conditions along in whatever order its new name sorts them.
        Case{DatabaseTypeMySQL, "type", "FROM",
             "SELECT b2.id FROM orders, orders AS b2 WHERE b2.id = b2.price AND orders.id <= b2.id",
             "SELECT b2.id FROM orders AS a_b, orders AS b2 WHERE b2.id = b2.price AND a_b.id <= b2.id", ""},
        // A table replaced by one that lacks a name that calls the item leaves the name unknown.
        Case{DatabaseTypeMariaDB, "pick a node", "FROM", "SELECT name.id, name.x FROM d AS name, products",
             "SELECT name.id, name.x FROM orders AS name, products", ""},
        // A name that the listed table does not have is refused however it is written.
        Case{DatabaseTypePostgreSQL, "tree: double click", "tree", "SELECT c FROM big_orders",
             "SELECT c FROM big_orders, d", ""},
        // An item renamed leaves what its subquery calls an inner item of the name, and one renamed inside a
        // subquery of its former name leaves the subquery as it is called.
        Case{DatabaseTypeSQLite, "type", "FROM of subquery q > ",
             "SELECT q.id FROM (SELECT q.id, q.x FROM (SELECT a.id, a.x FROM a) AS q JOIN b ON b.id = q.id) AS q",
             "SELECT q.id FROM (SELECT b2.id, b2.x FROM (SELECT a.id, a.x FROM a) AS b2 JOIN b ON b.id = b2.id) AS q",
             ""},
        Case{DatabaseTypeSQLite, "type", "FROM", "SELECT q.id FROM (SELECT q.id FROM (SELECT a.id FROM a) AS q) AS q",
             "SELECT \"'50%'\".id FROM (SELECT q.id FROM (SELECT a.id FROM a) AS q) AS \"'50%'\"", ""},
        // A table that the host does not list, as Oracle reads its name, may have any column.
        Case{DatabaseTypeOracle, "tree: drag", "tree", "SELECT A.X FROM A WHERE Y > 0",
             R"(SELECT A.X FROM A, "customers" WHERE A.Y > 0)", ""},
        // A number counts through the columns that a star gives: a table added after them moves none of them.
        Case{DatabaseTypeOracle, "tree: double click", "tree", "SELECT * FROM PRODUCTS P ORDER BY 1, 2, 3",
             R"(SELECT * FROM PRODUCTS P CROSS JOIN "c" ORDER BY 1, 2, 3)", ""},
        // Renaming an item changes no meaning.
        Case{DatabaseTypePostgreSQL, "menu: Edit Alias", "diagram", "SELECT d.x FROM a AS d WHERE d.y > 1",
             "SELECT e.x FROM a AS e WHERE e.y > 1", ""},
        // A subquery of FROM keeps its own items, whatever they are called.
        Case{DatabaseTypePostgreSQL, "menu: Edit Alias", "diagram",
             "SELECT orders.id FROM orders, (SELECT orders.price FROM orders) AS s",
             "SELECT y.id FROM orders AS y, (SELECT orders.price FROM orders) AS s", ""},
    };
    // Names are quoted as a host quotes them, where the server would fold them otherwise.
    Callback::formatIdentifier = Host::formatIdentifier;
    const ScopeExit restore([] { Callback::formatIdentifier = Callback::DefaultImpl::formatIdentifier_default; });
    for (const Case& test : Cases) {
        QBEngine_MAC like;
        like.setDatabaseInfo(test.type, 0);
        like.setCurrentSchema("shop");
        const Catalog catalog = shopCatalog();
        const Intent before = intentOf(test.before, like, catalog);
        const Intent after = intentOf(test.after, like, catalog);
        ASSERT_EQ(before.message + after.message, "") << test.before;
        Judgement judgement(before.entries, after.entries);
        // "FROM of subquery q > " is made in the layer of that subquery.
        const std::string_view where = test.where;
        const std::size_t of = where.find(" of ");
        const Gesture gesture{test.gesture, std::string(where.substr(0, of)),
                              of == std::string_view::npos ? "" : std::string(where.substr(of + 4))};
        judgement.followRename(gesture, footprintOf(gesture));
        judgement.free(gesture, footprintOf(gesture));
        const std::string difference = judgement.difference();
        if (!*test.firstDifference)
            EXPECT_EQ(difference, "") << test.after;
        else
            EXPECT_NE(difference.find(test.firstDifference), std::string::npos) << test.after << '\n' << difference;
    }
}

} // namespace

} // namespace QB::Testing
