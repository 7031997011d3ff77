// The records that a parse leaves behind. They live in the context's arena and hold tokens, not copies: names and
// texts are made only when somebody asks for them, so a parse stays linear in the length of its text.
#pragma once

#include "sqlparser/DParserToken.h"

namespace QB {

struct DParserContext;
struct DSelectCol;

/// A node of a token list.
struct DToken {
    DParserToken token;
    DParserToken span; ///< On the first node, the text of the whole list.
    DToken* previous = nullptr;
    DToken* next = nullptr;
    DToken* last = nullptr; ///< Kept on the first node only.
};

/// The parts of a dotted name, right-aligned: `t.c` fills `parent2` and `name`.
struct DNameParts {
    DParserToken parent0;
    DParserToken parent1;
    DParserToken parent2;
    DParserToken name;

    /// Of everything that is not a name.
    static const DNameParts none;

    bool empty() const { return !parent0 && !parent1 && !parent2 && !name; }
};

inline const DNameParts DNameParts::none{};

/// An aggregate over one argument, such as `SUM(t.a)`; the node holds the argument's name.
struct DAggregate {
    DParserToken function;
    DParserToken parameter;

    /// Of every node that is no such aggregate.
    static const DAggregate none;
};

inline const DAggregate DAggregate::none{};

/// Something written around an expression that shares its node: `NOT (a OR b)` is one node with two wrappers.
struct DExprWrapper {
    enum Kind { Parentheses, Not, Suffix };

    Kind kind = Parentheses;
    DParserToken inside; ///< The text that it wraps.
    const DExprWrapper* inner = nullptr;
};

/// A node of an expression tree.
struct DExpr {
    DParserContext* context = nullptr;
    DParserToken whole;
    const DNameParts* parts = &DNameParts::none;     ///< Apart, since most nodes are no names.
    DParserToken op;                                 ///< Several words are joined by single blanks.
    const DAggregate* aggregate = &DAggregate::none; ///< Apart too, since few nodes are aggregates.
    DParserToken notSpan;                            ///< The text under the outermost NOT.
    const DExprWrapper* wrapper = nullptr;           ///< The outermost one.
    DSelectCol* items = nullptr;                     ///< An IN list, or the bounds of BETWEEN.
    DExpr* parent = nullptr;
    DExpr* left = nullptr;
    DExpr* right = nullptr;
    int parenCount = 0;
    bool isUsing = false;   ///< The root of the chain of equalities that stands for a USING list.
    bool isImplied = false; ///< An operand of that chain: its name is not written at this place.
};

/// An item of the select list, or of any other list of expressions.
struct DSelectCol {
    DParserContext* context = nullptr;
    DParserToken whole; ///< With the alias or the sort order.
    DParserToken table;
    DParserToken column;
    DParserToken alias;
    DParserToken function;
    DExpr* expr = nullptr;
    bool isDescending = false;
    int nullsOrder = 0; ///< 1 for NULLS FIRST, 2 for NULLS LAST.
    DSelectCol* previous = nullptr;
    DSelectCol* next = nullptr;
    DSelectCol* last = nullptr; ///< Kept on the first item only.
};

/// A node of the FROM tree: a leaf, a join (two children) or parentheses around one item (a left child only).
struct DSelectTab {
    DParserContext* context = nullptr;
    DParserToken whole;   ///< Of a leaf, its text without the alias.
    DParserToken written; ///< Of a leaf or a group, all of it: with the alias and whatever follows, up to ON or USING.
    DParserToken schema;
    DParserToken table;
    DParserToken alias;
    DExpr* nameExpr = nullptr; ///< Holds the name where the grammar reads it as an expression.
    DParserToken joinOp;
    DExpr* onExpr = nullptr;
    DToken* usingNames = nullptr;
    DSelectTab* parent = nullptr;
    DSelectTab* left = nullptr;
    DSelectTab* right = nullptr;
    int parenCount = 0;
};

struct DSelectWhere {
    DParserToken clause;
    DExpr* expr = nullptr;
};
using DSelectHaving = DSelectWhere;

struct DSelectOrderBy {
    DParserToken clause;
    DParserToken text;
    DSelectCol* items = nullptr;
};
using DSelectGroupBy = DSelectOrderBy;

struct DSelectLimit {
    DParserToken clause;
    DParserToken rowCount;
    DParserToken offset;
    DParserToken fetchOption;  ///< FIRST or NEXT.
    DParserToken returnOption; ///< ONLY or WITH TIES.
    bool isPercent = false;
};

/// One SELECT; each member of a compound and each subquery has its own.
struct DSelect {
    DParserContext* context = nullptr;
    int distinct = 0; ///< 1 for DISTINCT, 2 for DISTINCTROW.
    DSelectCol* columns = nullptr;
    DSelectTab* from = nullptr;
    DSelectWhere* where = nullptr;
    DSelectHaving* having = nullptr;
    DSelectOrderBy* orderBy = nullptr;
    DSelectGroupBy* groupBy = nullptr;
    DSelectLimit* limit = nullptr;
    DSelect* previous = nullptr;
    DSelect* next = nullptr;
    const char* start = nullptr;
    const char* intoStart = nullptr; ///< The clause between the select list and FROM.
    const char* fromStart = nullptr;
    const char* lastClauseEnd = nullptr;
    const char* end = nullptr; ///< The end of the statement; for a nested SELECT, of the whole text.
};

/// A parameter placeholder such as `[$id]`.
struct DQenParam {
    int start = 0;
    int length = 0;
};

/// Something that the parser read and that no record holds. Whoever writes the query again from the records must
/// carry it over or give up.
struct DParserNote {
    enum Kind {
        Clause,        ///< Understood, but not stored: UNION, FOR UPDATE, an index hint.
        Modifier,      ///< The same between SELECT and the first column: TOP 5, DISTINCT ON (a).
        ServerComment, ///< A comment whose text the server runs, from its opening to its end: /*!40101 ... */.
        AbsorbedError, ///< Skipped while recovering from a syntax error.
        Unclosed       ///< A comment that runs to the end of the text: a slip, whatever holds it.
    };

    Kind kind = Clause;
    DParserToken span;    ///< Empty, but with a start, where an error skipped nothing.
    DParserToken culprit; ///< The token to name in a message.
};

} // namespace QB
