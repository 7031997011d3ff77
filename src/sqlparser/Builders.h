// Makes and links the records of a parse. Every builder does nothing, and returns null, without a context.
// The context's arena owns what they make, so nothing is ever released.
#pragma once

#include "sqlparser/Records.h"

namespace QB {

/// Appends a SELECT to the context's list.
DSelect* DParserSelect(DParserContext* context, int distinct, DSelectCol* columns, DSelectTab* from,
                       DSelectWhere* where, DSelectHaving* having, DSelectOrderBy* orderBy, DSelectGroupBy* groupBy,
                       DSelectLimit* limit);
/// Tells the newest SELECT where its parts are.
void DParserSetSelectInternalPointer(DParserContext* context, const char* start, const char* intoStart,
                                     const char* fromStart, const char* lastClauseEnd);

/// Appends an item and returns the first of the list.
DSelectCol* DParserAddSelectCol(DParserContext* context, DSelectCol* list, DParserToken table, DParserToken column,
                                DParserToken alias, DParserToken whole, DExpr* expr);
/// The last item that has a text, or else the first.
DSelectCol* DParserGetLastSelectCol(DParserContext* context, DSelectCol* list);
/// These three change the last item of the list.
void DParserSetSelectOrderByDesc(DParserContext* context, DSelectCol* list, int direction);
void DParserSetSelectOrderByNulls(DParserContext* context, DSelectCol* list, int order);
void DParserSetSelectGroupByFunc(DParserContext* context, DSelectCol* list, DParserToken function);

/// Makes a node or, given an `existing` one, gives it its children and its text.
DSelectTab* DParserAddSelectTab(DParserContext* context, DSelectTab* left, DSelectTab* right, DParserToken schema,
                                DParserToken table, DParserToken alias, DParserToken whole, DSelectTab* existing,
                                DExpr* nameExpr);
/// Stores what is given and leaves the rest.
void DParserSetSelectTabJoinAction(DParserContext* context, DSelectTab* node, const DParserToken3* op, bool addParens,
                                   DExpr* on);
/// Puts the node in parentheses: a join counts them, anything else gets a group node above it, which is returned.
DSelectTab* DParserSetSelectTabParen(DParserContext* context, DSelectTab* node, bool addParens, DParserToken whole);

/// Without `left`, a leaf with the name. With it, an inner node; a missing `right` is then made from the name.
DExpr* DParserAddExpr(DParserContext* context, DExpr* left, DExpr* right, const DNameParts& parts, DParserToken whole);
/// Stores what is given and leaves the rest. A new `whole` wraps the node, in parentheses or else in a suffix.
void DParserSetExprOp(DParserContext* context, DExpr* node, DParserToken op, const DParserToken3* opWords,
                      DParserToken whole, bool addParens, DSelectCol* items);
void DParserSetNotExpr(DParserContext* context, DExpr* node, DParserToken notSpan, DParserToken whole);
/// Marks a call of SUM, MAX, MIN, AVG or COUNT with one argument; the node takes over the argument's name.
void DParserSetExprAggreFunc(DParserContext* context, DExpr* node, DParserToken function, DSelectCol* arguments,
                             DParserToken argument);
/// The chain `left.x = right.x AND ...` that a USING list stands for.
DExpr* DParserUsingTokenToExpr(DParserContext* context, const DSelectTab* left, const DSelectTab* right,
                               const DToken* names, DParserToken clause);

DSelectWhere* DParserAddSelectWhere(DParserContext* context, DExpr* expr, DParserToken clause);
DSelectHaving* DParserAddSelectHaving(DParserContext* context, DExpr* expr, DParserToken clause);
DSelectOrderBy* DParserAddSelectOrderBy(DParserContext* context, DSelectCol* items, DParserToken clause);
DSelectGroupBy* DParserAddSelectGroupBy(DParserContext* context, DSelectCol* items, DParserToken clause);
DSelectLimit* DParserAddSelectLimit(DParserContext* context, DParserToken rowCount, DParserToken offset,
                                    DParserToken clause);
DSelectLimit* DParserAddSelectLimit_OffsetFetch(DParserContext* context, DParserToken rowCount, DParserToken offset,
                                                DParserToken fetchOption, bool isPercent, DParserToken returnOption,
                                                DParserToken clause);

/// Both append to the list, which may be null, widen its span and return its first node.
DToken* DParserAddToken(DParserContext* context, DToken* list, DParserToken token);
DToken* DParserAddDToken(DParserContext* context, DToken* list, DToken* nodes);

} // namespace QB
