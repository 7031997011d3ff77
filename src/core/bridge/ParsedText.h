#pragma once

#include "core/base/DatabaseInfo.h"
#include "sqlparser/DParserTokenStream.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QB::QBQueryParser_Private {

/// Throws std::runtime_error for a type beyond the SQL databases.
DParserLangType parserLangTypeFromDatabaseType(DatabaseType type);

/// A context that only tokenizes, which keeps nothing between calls and so serves all threads; null for a type
/// without SQL.
const DParserContext* lexingContextOf(DatabaseType type);

/// One run of the parser over a text, and the account of what it read without storing it. Whatever goes into the model
/// as text is taken through `keep`; a note that no such text has covered in the end refuses the query.
class ParsedText {
public:
    /// `sql` must outlive it.
    ParsedText(const std::string& sql, DatabaseType type);

    DatabaseType type() const { return _type; }
    const DParserContext& context() const { return *_context; }

    std::string name(DParserToken token) const;
    /// Whether the model can hold the token as a name: it is no placeholder, no string that the server reads as one,
    /// and no word that the server folds in a way that we cannot.
    bool isName(DParserToken token) const;

    DParserTokenStream tokens(DParserToken span) const { return {*_context, span}; }
    /// These two skip blanks and comments, and give an absent token when nothing else is there.
    DParserToken firstToken(DParserToken span) const;
    DParserToken lastToken(DParserToken span) const;

    /// The span's text, for the model to hold verbatim.
    std::string keep(DParserToken span);
    /// Declares that the model holds all that the span says.
    void hold(DParserToken span);

    /// The modifiers in the span that are no part of another, in text order. A comment that the server runs and that
    /// holds nothing but modifiers is one of them, so that they keep the version that guards them.
    std::vector<DParserToken> modifiersIn(DParserToken span) const;

    /// Why a query is refused.
    struct Refusal {
        DParserToken text;          ///< what the model cannot hold, or the token at which the parser gave up
        bool isSyntaxError = false; ///< the parser could not read the text here, and the server will not either
    };

    /// Refuses the query for something that was read and that the model cannot hold.
    void refuse(DParserToken unheld);
    /// Refuses the query for a slip that the parser let through.
    void refuseAsSyntaxError(DParserToken near);
    /// The first reason, in text order, to refuse the query; those of the notes come before the others.
    std::optional<Refusal> refusal() const;

private:
    struct Entry {
        DParserNote note;
        bool isHeld = false;
    };

    size_t firstEntryFrom(const char* position) const;
    bool holdsOnlyModifiers(size_t serverComment) const;
    std::vector<DParserToken> bracketContents(DParserToken span) const;

    DatabaseType _type;
    std::unique_ptr<DParserContext, decltype(&dparser_free)> _context;
    std::vector<Entry> _entries; ///< in text order
    std::optional<Refusal> _refused;
};

} // namespace QB::QBQueryParser_Private
