/*
 * Reads a grammar file, and those it includes, into one Grammar. A file is first cut into pieces
 * that remember their lines; a Reader then walks them, looking at most one piece beyond the
 * current one to tell a name in a list from the start of the next rule. Each included file gets a
 * Reader of its own on the same Grammar, so order matters: terminals must be declared before use,
 * and a rule can replace an equal one from another file. What can be judged only at the end is
 * checked after the last piece.
 */
#include "sqlparser/tablegen/GrammarReader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace QB::Tablegen {
namespace {

[[noreturn]] void fail(const Location& location, const std::string& message)
{
    throw std::runtime_error(location.text() + ": " + message);
}

bool isWordChar(char c)
{
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can have.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

struct Piece {
    std::string text; ///< Empty at the end of the file.
    Location location;
};

/// Where the piece that begins at `start` ends: a word, a directive, a quoted path, an action or a sign.
size_t endOfPiece(const std::string& text, size_t start)
{
    size_t end = start + 1;
    if (text.compare(start, 3, "::=") == 0)
        return start + 3;
    // Without a closing quote, find gives npos, and the minimum makes the piece run to the end of
    // the text.
    if (text[start] == '"')
        return std::min(text.find('"', end), text.size() - 1) + 1;
    if (text[start] == '{') {
        // Ends after the brace that matches the first: `{ f({1}); }` is one piece. Braces inside
        // strings and comments of the action count as well.
        for (int depth = 1; depth > 0 && end < text.size(); ++end)
            depth += (text[end] == '{') - (text[end] == '}');
    } else if (text[start] == '%' || isWordChar(text[start])) {
        // Needs no check of the length, since the null character read at the end is no word
        // character.
        while (isWordChar(text[end]))
            ++end;
    }
    return end;
}

std::vector<Piece> split(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    const std::string text(std::istreambuf_iterator<char>(file), {});

    std::vector<Piece> pieces;
    Location location{path, 1};
    for (size_t start = 0, end = 0; start < text.size(); start = end) {
        if (std::isspace(static_cast<unsigned char>(text[start]))) {
            end = start + 1;
        } else if (text.compare(start, 2, "//") == 0) {
            // Stops before the newline, which is then passed over as a space. A `//` inside an
            // action never gets here, as it belongs to that piece.
            end = std::min(text.find('\n', start), text.size());
        } else {
            end = endOfPiece(text, start);
            pieces.push_back({text.substr(start, end - start), location});
        }
        // Counted only after the piece is stored, so an action of several lines keeps the line on
        // which it begins.
        location.line += static_cast<int>(std::count(&text[start], &text[end], '\n'));
    }
    // Keeps peek(1) inside the list even at the end, as take never moves past the first empty
    // piece.
    pieces.insert(pieces.end(), 2, {"", location});
    return pieces;
}

/// Reads one file into the grammar.
class Reader {
public:
    Reader(Grammar& grammar, const std::string& path) : _grammar(grammar), _path(path), _pieces(split(path)) {}

    void read()
    {
        while (!peek().empty()) {
            if (peek().starts_with('%'))
                readDirective(take());
            else
                readRule();
        }
    }

private:
    const std::string& peek(size_t ahead = 0) const { return _pieces[_next + ahead].text; }
    const Location& here() const { return _pieces[_next].location; }

    const std::string& take()
    {
        // Also ends the loops that wait for a closing parenthesis when the file has none.
        if (peek().empty())
            fail(here(), "the file ends too early");
        return _pieces[_next++].text;
    }

    bool accept(std::string_view text)
    {
        const bool found = peek() == text;
        _next += found;
        return found;
    }

    void expect(const std::string& text)
    {
        if (!accept(text))
            fail(here(), "expected " + text + " before " + peek());
    }

    /// At a word that does not begin the next rule.
    bool atName() const { return isWordChar(peek()[0]) && peek(1) != "::="; }

    int takeNumber()
    {
        if (!std::isdigit(static_cast<unsigned char>(peek()[0])))
            fail(here(), "expected a number before " + peek());
        return std::stoi(take());
    }

    std::string takePath()
    {
        const std::string& quoted = take();
        // Drops the quotes, which the piece still has: `"a.h"` is 5 characters, of which 3 from
        // the second on remain.
        return quoted.substr(1, quoted.size() - 2);
    }

    int addSymbol(Symbol symbol)
    {
        // May move the symbols, so keep the returned place rather than a reference across a call.
        _grammar.symbols.push_back(std::move(symbol));
        return static_cast<int>(_grammar.symbols.size()) - 1;
    }

    /// Terminals are in capitals and declared; a nonterminal is known from its first mention.
    int takeSymbol()
    {
        const Location& location = here();
        const std::string& name = take();
        // Also finds `error`, which is a terminal despite its small letters because readGrammar
        // adds it beforehand.
        if (const int symbol = _grammar.find(name); symbol >= 0)
            return symbol;
        if (!std::islower(static_cast<unsigned char>(name[0])))
            fail(location, name + " is not declared");
        // Nonterminals are counted apart from token codes; the count becomes the column in the
        // goto table.
        return addSymbol({.name = name, .index = _grammar.nonterminalCount++});
    }

    // Reads `NAME = 12`, optionally followed by words in parentheses. A keyword without such a
    // list is spelled like its name.
    int declareTerminal(bool isKeyword, bool fallsBack)
    {
        Symbol terminal{.name = take(), .isTerminal = true, .fallsBack = fallsBack};
        expect("=");
        terminal.index = takeNumber();
        for (const Symbol& other : _grammar.symbols) {
            // Code 0 is refused too, as the end of input already has it.
            if (other.name == terminal.name || (other.isTerminal && other.index == terminal.index))
                fail(here(), terminal.name + " has the name or the code of " + other.name);
        }
        if (accept("(")) {
            while (!accept(")"))
                terminal.words.push_back(take());
        } else if (isKeyword) {
            terminal.words.push_back(terminal.name);
        }
        _grammar.codeCount = std::max(_grammar.codeCount, terminal.index + 1);
        return addSymbol(std::move(terminal));
    }

    void readPrecedenceLevel(bool isRightAssociative)
    {
        // One above the highest level so far, so each later %left or %right binds tighter. It is
        // computed once, which puts all names of one directive on the same level.
        const int level = std::ranges::max(_grammar.symbols, {}, &Symbol::precedence).precedence + 1;
        while (atName()) {
            Symbol& terminal = _grammar.symbols[takeSymbol()];
            terminal.precedence = level;
            terminal.isRightAssociative = isRightAssociative;
        }
    }

    void readDirective(const std::string& directive)
    {
        if (directive == "%dialect") {
            _grammar.dialect = take();
        } else if (directive == "%header") {
            _grammar.headers.push_back(takePath());
        } else if (directive == "%include") {
            // The path is relative to the including file: `c.y` named in `a/b.y` is `a/c.y`.
            // Without a slash, npos + 1 is 0 and the prefix is empty. The included file is read
            // completely before this one goes on.
            Reader(_grammar, _path.substr(0, _path.rfind('/') + 1) + takePath()).read();
        } else if (directive == "%conflicts") {
            _grammar.expectedConflicts = takeNumber();
        } else if (directive == "%wildcard") {
            _grammar.wildcard = declareTerminal(false, false);
        } else if (directive == "%tokens" || directive == "%reserved" || directive == "%unreserved") {
            // Only %reserved and %unreserved make keywords, and only the latter may also be read
            // as ID.
            while (atName())
                declareTerminal(directive != "%tokens", directive == "%unreserved");
        } else if (directive == "%fallback") {
            while (atName())
                _grammar.symbols[takeSymbol()].fallsBack = true;
        } else if (directive == "%left" || directive == "%right") {
            readPrecedenceLevel(directive == "%right");
        } else {
            fail(here(), "unknown directive " + directive);
        }
    }

    void readRule()
    {
        Rule rule{.location = here()};
        rule.left = takeSymbol();
        expect("::=");
        if (!accept("%empty") && !atName())
            fail(rule.location, "a rule without symbols says %empty");
        while (atName()) {
            auto& position = rule.right.emplace_back();
            do {
                position.push_back(takeSymbol());
                // The first symbol that has a precedence gives it to the rule; in `expr ::= expr
                // PLUS expr` that is PLUS.
                if (rule.precedence == 0)
                    rule.precedence = _grammar.symbols[position.back()].precedence;
            } while (accept("|"));
        }
        // Must follow the loop, because %prec replaces the precedence found there.
        readMarks(rule);
        if (peek().starts_with('{')) {
            rule.actionLocation = here();
            rule.action = take();
        }
        addRule(std::move(rule));
    }

    void readMarks(Rule& rule)
    {
        if (accept("%prec")) {
            expect("(");
            rule.precedence = _grammar.symbols[takeSymbol()].precedence;
            expect(")");
        }
        if (accept("%wins")) {
            // `%wins` alone holds for every conflict; `%wins(A B)` only for the symbols listed.
            rule.winsAlways = !accept("(");
            while (!rule.winsAlways && !accept(")"))
                rule.winsOn.push_back(takeSymbol());
        }
    }

    // A rule with the same two sides as one from another file replaces it, which lets a file
    // include a common grammar and change single actions. Within one file it is an error.
    void addRule(Rule rule)
    {
        std::vector<int>& siblings = _grammar.symbols[rule.left].rules;
        for (const int number : siblings) {
            Rule& earlier = _grammar.rules[number];
            if (earlier.right != rule.right)
                continue;
            if (earlier.location.file == _path)
                fail(rule.location, "the same rule as in line " + std::to_string(earlier.location.line));
            // Takes over the place of the earlier rule, so the numbers in siblings stay right and
            // rule 0 remains the start.
            earlier = std::move(rule);
            return;
        }
        siblings.push_back(static_cast<int>(_grammar.rules.size()));
        _grammar.rules.push_back(std::move(rule));
    }

    Grammar& _grammar;
    std::string _path;
    std::vector<Piece> _pieces;
    size_t _next = 0;
};

} // namespace

Grammar readGrammar(const std::string& path)
{
    Grammar grammar;
    // These must stay at places 0 and 1, which EndOfInput and Error name. No piece can spell `end
    // of input`, because of its spaces.
    grammar.symbols = {{.name = "end of input", .isTerminal = true}, {.name = "error", .isTerminal = true}};
    Reader(grammar, path).read();
    // Has to wait until all files are read, since it takes the first code above the declared ones:
    // with 150 as the highest, error becomes 151 and codeCount 152.
    grammar.symbols[Grammar::Error].index = grammar.codeCount++;

    if (grammar.dialect.empty() || grammar.wildcard < 0 || grammar.rules.empty())
        fail({path, 1}, "a grammar needs %dialect, %wildcard and rules");
    // A nonterminal may be mentioned before its rules are read, so a missing one shows only now.
    // Looking at the first symbol is enough, as alternatives are terminals.
    for (const Rule& rule : grammar.rules) {
        for (const auto& position : rule.right) {
            const Symbol& symbol = grammar.symbols[position.front()];
            if (!symbol.isTerminal && symbol.rules.empty())
                fail(rule.location, symbol.name + " has no rules");
        }
    }
    return grammar;
}

} // namespace QB::Tablegen
