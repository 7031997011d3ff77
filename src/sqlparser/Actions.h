// The steps that the actions of all grammars are written in, each a few calls of the builders.
#pragma once

#include "sqlparser/Builders.h"
#include "sqlparser/DParserContext.h"
#include "sqlparser/DParserGrammar.h"
#include "sqlparser/Utilities.h"

namespace QB::Actions {

/// Notes text that was read and that no record holds. An empty span is no note.
void noteUnstored(DParserContext* context, DParserToken span);
/// The same for one modifier between SELECT and the first column.
void noteModifier(DParserContext* context, DParserToken span);

struct SelectParts {
    DParserToken span;
    int distinct = 0;
    DSelectCol* columns = nullptr;
    DParserToken into; ///< The clause between the select list and FROM.
    DParserValue from;
    DSelectWhere* where = nullptr;
    DSelectGroupBy* groupBy = nullptr;
    DSelectHaving* having = nullptr;
    DSelectOrderBy* orderBy = nullptr;
    DSelectLimit* limit = nullptr;
    DParserToken tail; ///< Trailing clauses that the texts of `dparser_select_by_parts` leave out.
};

void select(DParserContext* context, const SelectParts& parts);

/// Both append to the list, which may be null, and return its first item.
DSelectCol* listItem(DParserContext* context, DSelectCol* list, DExpr* expr);
DSelectCol* sortItem(DParserContext* context, DSelectCol* list, DExpr* expr, DParserToken whole, int direction);

DParserToken3* words(DParserContext* context, DParserToken a, DParserToken b = {}, DParserToken c = {},
                     DParserToken d = {});

/// `first` alone or `first.second`, as schema and object.
struct QualifiedName {
    QualifiedName(DParserToken first, DParserToken second)
        : schema(second ? first : DParserToken{}), name(second ? second : first)
    {}

    DParserToken schema;
    DParserToken name;
};

// FROM items. `whole` is the text before the alias; `written` is all of the item up to ON or USING, and is needed only
// where something follows the alias.

DSelectTab* table(DParserContext* context, QualifiedName name, DParserToken whole, DParserToken alias,
                  DParserToken written = {});
/// A derived table, a call, or anything else without a name of its own.
DSelectTab* textSource(DParserContext* context, DParserToken whole, DParserToken alias, DParserToken written = {});
/// Items in parentheses.
DSelectTab* group(DParserContext* context, DSelectTab* inner, DParserToken whole, DParserToken alias,
                  DParserToken written = {});
/// A join that still lacks its right side.
DSelectTab* joinPrefix(DParserContext* context, DSelectTab* left, const DParserToken3* op, DParserToken whole);
/// Completes `prefix` with the item and its condition, and returns the tree so far. Notes a condition it has no place
/// for.
DSelectTab* join(DParserContext* context, DSelectTab* prefix, DSelectTab* item, const DParserValue& on,
                 const DParserValue& usingList, DParserToken whole);

// Expressions.

/// An expression of which only the text is kept.
DExpr* leaf(DParserContext* context, DParserToken whole);
DExpr* field(DParserContext* context, const DNameParts& parts, DParserToken whole);
/// A leaf that carries the items of an IN list or the bounds of BETWEEN.
DExpr* listLeaf(DParserContext* context, DSelectCol* items, DParserToken whole);
DExpr* binary(DParserContext* context, DExpr* left, DParserToken op, DExpr* right, DParserToken whole);
DExpr* binary(DParserContext* context, DExpr* left, const DParserToken3* op, DExpr* right, DParserToken whole);
DExpr* cast(DParserContext* context, DExpr* operand, DParserToken whole);
/// A call, which is no aggregate when `distinct` was written.
DExpr* call(DParserContext* context, DParserToken function, DParserToken distinct, DSelectCol* arguments,
            DParserToken whole);
DExpr* starCall(DParserContext* context, DParserToken function, DParserToken star, DParserToken whole);

} // namespace QB::Actions
