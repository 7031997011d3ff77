/*
 * Parses a statement once and keeps the parser's notes on modifiers, server comments and errors in
 * it. Code that takes over a piece of the text calls `keep` or `hold`, which marks the notes
 * inside that piece as held. `refusal` then reports the first note still not held, or else the
 * first explicit refusal, so its answer is final only once all reading is done. The notes are
 * sorted by where they start, and every search by position relies on that.
 */
#include "core/bridge/ParsedText.h"

#include "sqlparser/Utilities.h"

#include <algorithm>
#include <stdexcept>

namespace QB::QBQueryParser_Private {
namespace {

/// Oracle folds such letters in a bare name and we cannot, so we do not know which name is meant.
bool mayHaveCaseBeyondAscii(std::string_view text)
{
    // In UTF-8, the first bytes of characters, and of those among them that are Chinese, Japanese or Korean.
    constexpr unsigned char FirstLead = 0xC2, FirstCaselessLead = 0xE3, LastCaselessLead = 0xED;
    return std::ranges::any_of(text, [](unsigned char byte) {
        // `É` begins with 0xC3 and counts; `中` begins with 0xE4, inside the caseless range, and
        // its other bytes lie below 0xC2, so it does not.
        return byte >= FirstLead && (byte < FirstCaselessLead || byte > LastCaselessLead);
    });
}

} // namespace

DParserLangType parserLangTypeFromDatabaseType(DatabaseType type)
{
    // Indexed by the value of the type, so the order must follow that of DatabaseType. A negative
    // value becomes a huge index in the check below and throws as well.
    constexpr DParserLangType Languages[] = {DParserLangNone,   DParserLangMySQL,  DParserLangPostgreSQL,
                                             DParserLangOracle, DParserLangSQLite, DParserLangMSSQL,
                                             DParserLangMySQL};
    if (static_cast<size_t>(type) >= std::size(Languages))
        throw std::runtime_error("Unexpected Database Type");
    return Languages[type];
}

ParsedText::ParsedText(const std::string& sql, DatabaseType type)
    : _type(type), _context(dparser_create(parserLangTypeFromDatabaseType(type), sql.c_str(), 1), dparser_free)
{
    if (!_context)
        throw std::runtime_error("The SQL parser could not be started");
    for (const DParserNote& note : _context->notes)
        _entries.push_back({note});
    // Stable, so that notes with the same start keep the parser's order.
    std::ranges::stable_sort(_entries, {}, [](const Entry& entry) { return entry.note.span.start; });
}

std::string ParsedText::name(DParserToken token) const
{
    return DParserGetNameFromToken(_context.get(), token);
}

bool ParsedText::isName(DParserToken token) const
{
    const std::string_view text = token.view();
    // An unquoted token that ends in an apostrophe, as a prefixed string like `N'abc'` does, is no
    // name.
    if (!DParserGetTokenQuote(token))
        return token && !text.ends_with('\'') && (_type != DatabaseTypeOracle || !mayHaveCaseBeyondAscii(text));
    // Two characters are the quotes alone, which would leave an empty name.
    if (text.size() == 2 || text.starts_with("[$"))
        return false;
    // Within backticks a backslash is an ordinary character; in MySQL's other quotes it can start
    // an escape.
    if (isMySQLFamily(_type))
        return text[0] == '`' || text.find('\\') == text.npos;
    return text[0] != '\'' || _type == DatabaseTypeSQLite || _type == DatabaseTypeSQLServer;
}

DParserToken ParsedText::firstToken(DParserToken span) const
{
    DParserTokenStream stream = tokens(span);
    return stream.nextSolid() ? stream.token() : DParserToken{};
}

DParserToken ParsedText::lastToken(DParserToken span) const
{
    DParserToken last;
    for (DParserTokenStream stream = tokens(span); stream.nextSolid();)
        last = stream.token();
    return last;
}

std::string ParsedText::keep(DParserToken span)
{
    hold(span);
    return std::string(span.view());
}

void ParsedText::hold(DParserToken span)
{
    if (!span)
        return;
    std::optional<std::vector<DParserToken>> brackets;
    for (size_t i = firstEntryFrom(span.start); i < _entries.size() && _entries[i].note.span.start < span.end(); ++i) {
        Entry& entry = _entries[i];
        // Never held, so such a note always leads to a refusal.
        if (entry.note.kind == DParserNote::Unclosed)
            continue;
        if (entry.note.kind != DParserNote::AbsorbedError) {
            // A note that sticks out of this span keeps its state, since another call may have
            // held it already.
            entry.isHeld |= span.covers(entry.note.span);
            continue;
        }
        // Outside brackets the parser cannot have known where the text that it skipped belongs.
        if (!brackets)
            brackets = bracketContents(span);
        // The contents are in order and do not overlap, so only the last one starting at or before
        // the note can cover it. With contents starting at 5 and 20 and a note at 8, that is the
        // one at 5.
        const auto after = std::ranges::upper_bound(*brackets, entry.note.span.start, {}, &DParserToken::start);
        entry.isHeld |= after != brackets->begin() && std::prev(after)->covers(entry.note.span);
    }
}

std::vector<DParserToken> ParsedText::modifiersIn(DParserToken span) const
{
    std::vector<DParserToken> modifiers;
    for (size_t i = firstEntryFrom(span.start); i < _entries.size() && _entries[i].note.span.start < span.end(); ++i) {
        const DParserNote& note = _entries[i].note;
        const bool isModifier =
            note.kind == DParserNote::Modifier || (note.kind == DParserNote::ServerComment && holdsOnlyModifiers(i));
        // A server comment sorts before the modifiers inside it and is listed whole, so those are
        // skipped. Nothing is marked as held here.
        if (isModifier && (modifiers.empty() || !modifiers.back().covers(note.span)))
            modifiers.push_back(note.span);
    }
    return modifiers;
}

bool ParsedText::holdsOnlyModifiers(size_t serverComment) const
{
    const DParserToken comment = _entries[serverComment].note.span;
    std::vector<DParserToken> inside;
    // Notes inside the comment follow it in the sorted list, so the scan can stop at the first one
    // that starts beyond its end.
    for (size_t i = serverComment + 1; i < _entries.size() && _entries[i].note.span.start < comment.end(); ++i) {
        if (_entries[i].note.kind != DParserNote::Modifier)
            return false;
        inside.push_back(_entries[i].note.span);
    }
    bool holdsAny = false;
    for (DParserTokenStream stream = tokens(comment); stream.nextSolid(); holdsAny = true) {
        if (std::ranges::none_of(inside, [&](DParserToken modifier) { return modifier.covers(stream.token()); }))
            return false;
    }
    // False for a comment without any solid token.
    return holdsAny;
}

void ParsedText::refuse(DParserToken unheld)
{
    // The first refusal wins; later ones are dropped.
    if (!_refused)
        _refused = Refusal{unheld};
}

void ParsedText::refuseAsSyntaxError(DParserToken near)
{
    if (!_refused)
        _refused = Refusal{near, true};
}

std::optional<ParsedText::Refusal> ParsedText::refusal() const
{
    // A note not held takes precedence over an explicit refusal, even one recorded earlier.
    const auto lost = std::ranges::find(_entries, false, &Entry::isHeld);
    if (lost == _entries.end())
        return _refused;
    const DParserNote& note = lost->note;
    const bool isSyntaxError = note.kind == DParserNote::AbsorbedError || note.kind == DParserNote::Unclosed;
    return Refusal{isSyntaxError ? note.culprit : note.span, isSyntaxError};
}

size_t ParsedText::firstEntryFrom(const char* position) const
{
    const auto startOf = [](const Entry& entry) { return entry.note.span.start; };
    // Gives the first of several notes at the same position, and the size of the list when none
    // starts there or later.
    return std::ranges::lower_bound(_entries, position, {}, startOf) - _entries.begin();
}

/// What stands in each outermost pair of brackets; nothing at all when the span is not balanced or ends a statement.
std::vector<DParserToken> ParsedText::bracketContents(DParserToken span) const
{
    std::vector<DParserToken> contents;
    // A stack of the closing brackets still expected. `f(a[1]) + (b)` gives `a[1]` and `b`, as the
    // inner pair never empties it.
    std::string closers;
    const char* start = nullptr;
    for (DParserTokenStream stream = tokens(span); stream.nextSolid();) {
        const std::string_view text = stream.token().view();
        if (text == "(" || text == "[") {
            if (closers.empty())
                start = stream.token().end();
            closers += text == "(" ? ')' : ']';
        } else if (text == ")" || text == "]" || text == ";") {
            // A semicolon is never on the stack, so it always fails here, as does a closer without
            // its opener.
            if (!closers.ends_with(text))
                return {};
            closers.pop_back();
            if (closers.empty())
                contents.push_back(DParserToken::between(start, stream.token().start));
        }
    }
    return closers.empty() ? contents : std::vector<DParserToken>{};
}

} // namespace QB::QBQueryParser_Private
