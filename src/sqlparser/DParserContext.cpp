/*
 * Creates a parse context, runs the parse on it at once, and answers a host's questions about the
 * result. Both public ways to create one end in dparser_create_parser, and the grammar reports
 * back through DParserStmt and DParserAddQenParam. The functions that take a context pointer
 * accept null and then do nothing or return a neutral value.
 */
#include "sqlparser/DParserContext.h"

#include "sqlparser/Dialects.h"
#include "sqlparser/Driver.h"
#include "sqlparser/Utilities.h"

#include <algorithm>

namespace QB {
namespace {

constexpr size_t FirstArenaBlock = 32 * 1024;

} // namespace

// The text is referenced, not copied, so the caller must keep it alive and unchanged as long as
// the context is used.
DParserContext::DParserContext(int language, const char* text, int mode)
    : language(language), sql{text, DParserStrlen30(text)}, mode(mode), _arena(FirstArenaBlock)
{}

DParserToken DParserContext::keep(std::string_view value)
{
    // The extra byte holds the terminator, which the length leaves out: `abc` takes 4 bytes and
    // gives length 3.
    char* copy = static_cast<char*>(_arena.allocate(value.size() + 1, 1));
    *std::ranges::copy(value, copy).out = '\0';
    return {copy, static_cast<int>(value.size())};
}

const char* DParserContext::cached(DParserToken token, bool asName)
{
    if (!token)
        return nullptr;
    // The key holds the token's address, not its words, so one name at two places is stored twice.
    // A new entry starts as null, which marks it as not made yet.
    const char*& string = _strings[{token.start, token.length, asName}];
    if (!string)
        string = (asName ? keep(DParserGetNameFromToken(this, token)) : keep(token.view())).start;
    return string;
}

void DParserStmt(DParserContext* context, DParserStmtType type)
{
    if (!context)
        return;
    ++context->statementCount;
    context->lastStatementType = type;
    // Reads statementEnd, which must therefore be set before the select is reported.
    if (type == DParserStmtSelect && context->lastSelect)
        context->lastSelect->end = context->statementEnd;
}

void DParserAddQenParam(DParserContext* context, int start, int length)
{
    if (context)
        context->parameters.push_back({start, length});
}

DParserContext* dparser_create_parser(int language, const char* text, int mode, int quotedIdentifiers)
{
    try {
        auto context = std::make_unique<DParserContext>(language, text ? text : "", mode);
        context->state = DParserAllocState(context.get(), quotedIdentifiers != 0);
        if (!context->state)
            return nullptr;
        // Syntax errors do not make creation fail: the context is returned with whatever
        // errorCount the run left in it.
        DParserRun(*context);
        return context.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

DParserContext* dparser_create(int language, const char* text, int quotedIdentifiers)
{
    return dparser_create_parser(language, text, DParserModeParse, quotedIdentifiers);
}

DParserContext* dparser_create_lex(int language, const char* text, int quotedIdentifiers)
{
    return dparser_create_parser(language, text, DParserModeLexOnly, quotedIdentifiers);
}

void dparser_free(DParserContext* context)
{
    delete context;
}

int dparser_number_of_error(const DParserContext* context)
{
    return context ? context->errorCount : 0;
}

const char* dparser_last_error_msg(const DParserContext* context)
{
    return context && context->errorMessage ? context->errorMessage->c_str() : nullptr;
}

int dparser_last_stmt_type(const DParserContext* context)
{
    return context ? context->lastStatementType : DParserStmtNone;
}

int dparser_is_multi_stmts(const DParserContext* context)
{
    return context && context->statementCount > 1;
}

void dparser_set_mysql_lower_case_table_names(DParserContext* context, int value)
{
    if (context)
        context->mysqlLowerCaseTableNames = value;
}

int dparser_mysql_lower_case_table_names(const DParserContext* context)
{
    return context ? context->mysqlLowerCaseTableNames : 0;
}

int dparser_number_of_quenlor_param(const DParserContext* context)
{
    return context ? static_cast<int>(context->parameters.size()) : 0;
}

const DQenParam* dparser_quenlor_param_at(const DParserContext* context, int index)
{
    // A null context counts 0 parameters, so the range check also keeps it from being
    // dereferenced. With 2 parameters, index 2 gives null.
    return index >= 0 && index < dparser_number_of_quenlor_param(context) ? &context->parameters[index] : nullptr;
}

int dparser_quenlor_param_start(const DQenParam* parameter)
{
    return parameter ? parameter->start : 0;
}

int dparser_quenlor_param_length(const DQenParam* parameter)
{
    return parameter ? parameter->length : 0;
}

} // namespace QB
