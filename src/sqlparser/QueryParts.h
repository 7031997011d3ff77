// What the sources of the query interface share: safe access to a member, and the texts of a token of a record.
#pragma once

#include "sqlparser/DParserContext.h"
#include "sqlparser/Utilities.h"

namespace QB::QueryParts {

/// The member, or its neutral value for a missing record.
template <class Record, class Member>
Member get(const Record* record, Member Record::*member)
{
    // The member is returned by value. Member{} is a null pointer, zero, false or an absent token,
    // so calls can be nested without a null check between them.
    return record ? record->*member : Member{};
}

/// A token and the context that makes its strings.
struct Part {
    // Tests the token before it touches the context, so a default Part, whose context is null,
    // yields null.
    const char* name() const { return token ? context->nameOf(token) : nullptr; }
    // Differs from name() only for a token that is written at this place; an absent or implied one
    // falls back to name().
    const char* text() const { return token && !isImplied ? context->textOf(token) : name(); }
    // An implied part has no stretch of its own here, so the length is that of its name, in step
    // with what text() returns. An absent token gives 0.
    int length() const { return isImplied ? DParserStrlen30(name()) : token.length; }
    const char* quote() const { return isImplied ? nullptr : DParserGetTokenQuote(token); }

    // Offset from the start of the SELECT, not of the whole text: a token at 17 in a SELECT that
    // starts at 10 gives 7. The result is -1 when the token is absent or implied, or when the
    // SELECT or its start is missing.
    int start(const DSelect* select) const
    {
        return token && !isImplied && select && select->start ? static_cast<int>(token.start - select->start) : -1;
    }

    // An implied part with a token still wins over the other one. Calls can be chained, and the
    // first part present is the result.
    Part orElse(Part other) const { return token ? *this : other; }

    DParserContext* context = nullptr;
    DParserToken token;
    bool isImplied = false; ///< Not written at this place, so its text is its name.
};

// Takes the context from the record itself, so Record needs a member of that name.
template <class Record>
Part part(const Record* record, DParserToken Record::*member)
{
    return record ? Part{record->context, record->*member} : Part{};
}

// Carries the expression's implied flag along, which turns off position and quote for the part.
// The parts pointer is followed without a check, so an expression that gets here must have it set.
inline Part namePart(const DExpr* expr, DParserToken DNameParts::*member)
{
    return expr ? Part{expr->context, expr->parts->*member, expr->isImplied} : Part{};
}

} // namespace QB::QueryParts

/// Defines the five functions that tell one part of a name; `source` finds the part in `record`.
#define DPARSER_DEFINE_NAME_PART(family, which, Record, source)                                                        \
    const char* family##_##which(const Record* record)                                                                 \
    {                                                                                                                  \
        return (source).name();                                                                                        \
    }                                                                                                                  \
    const char* family##_formatted_##which(const Record* record)                                                       \
    {                                                                                                                  \
        return (source).text();                                                                                        \
    }                                                                                                                  \
    int family##_formatted_##which##_start(const DSelect* select, const Record* record)                                \
    {                                                                                                                  \
        return (source).start(select);                                                                                 \
    }                                                                                                                  \
    int family##_formatted_##which##_length(const Record* record)                                                      \
    {                                                                                                                  \
        return (source).length();                                                                                      \
    }                                                                                                                  \
    const char* family##_formatted_##which##_quote(const Record* record)                                               \
    {                                                                                                                  \
        return (source).quote();                                                                                       \
    }
