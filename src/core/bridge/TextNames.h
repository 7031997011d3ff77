// Finds the names that a text kept verbatim uses, with the tokenizer of its dialect: literals, quoted names and
// comments are read as the server reads them, never searched letter by letter.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QB::TextNames {

/// A name by itself, or a run of names joined by dots such as `s.t.f`.
struct NameRun {
    struct Part {
        std::size_t offset = 0; ///< in the text
        std::size_t length = 0;
        std::string name; ///< as the server reads it: without its quotes, or folded as the dialect folds bare names
    };

    std::vector<Part> parts;
    bool endsInStar = false;  ///< `t.*`
    bool isCall = false;      ///< its last part names a function: a bracket follows
    bool afterDot = false;    ///< it follows a dot, as the field of `(row).f` does, so its first part qualifies nothing
    bool inSubquery = false;  ///< within brackets that hold a SELECT of their own, or in a text that is a SELECT,
                              ///< which may name its own items
    bool isAliased = false;   ///< an alias follows it, with or without AS, which hides its own name
    bool standsAlone = false; ///< the text is this run, and words such as DESC NULLS LAST after it
    bool inAggregate = false; ///< within the brackets of an aggregate's call, or of its FILTER or WITHIN GROUP
    bool namesItem = false;   ///< its first part calls an item by itself, as the table of an optimizer hint does
    bool isKeyword = false;   ///< a keyword that the server takes as a name where it stands, such as LANGUAGE, which
                              ///< may be a keyword of a construct all the same, as the unit of `EXTRACT(YEAR ...)` is

    /// The parts that stand for an item (a table, its schema, an alias) before a field: none for a lone name.
    std::size_t qualifierCount() const;
};

struct TextReading {
    std::vector<NameRun> runs; ///< in text order
    bool holdsSubquery = false;
};

/// Where a text stands: what comes straight after SELECT may begin with hints to the optimizer.
enum class TextStart : bool { Anywhere, AfterSelect };

/// Nothing for a type without SQL.
TextReading readNames(const std::string& text, DatabaseType type, TextStart start = TextStart::Anywhere);

/// The items of a comma list at the top of the text, each without the blanks around it: a comma within brackets or a
/// literal separates nothing. None for a blank text, and the whole text for a type without SQL.
std::vector<std::string> readListItems(const std::string& text, DatabaseType type);

/// Whether one of the words, in any case, stands in the text outside every bracket, as DESC does in a sort key that
/// holds its own direction.
bool holdsWordOutsideBrackets(const std::string& text, DatabaseType type,
                              std::initializer_list<std::string_view> words);

/// The text within a pair of brackets that holds the whole text; none when no such pair does.
std::optional<std::string> readInsideBrackets(const std::string& text, DatabaseType type);

} // namespace QB::TextNames
