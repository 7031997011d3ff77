// Descriptions of the stored programs and parameters that a text defines, for the dialects that have them.
#pragma once

#include "sqlparser/Records.h"

#include <string>
#include <vector>

namespace QB {

enum DRoutineKind { DRoutineNone, DRoutineProcedure, DRoutineFunction, DRoutinePackage, DRoutineType };

/// What a dialect does not record stays empty or 0. Each dialect says where its offsets count from.
struct DRoutine {
    DRoutineKind kind = DRoutineNone;
    std::string schema;
    std::string name;
    std::string parameters; ///< The text between the parentheses.
    std::string returnType;
    std::string definer;
    std::string keyword; ///< As written: PROC, PROCEDURE or FUNCTION.
    std::string number;  ///< Of a numbered procedure.
    int start = 0;
    int nameStart = 0;
    int nameEnd = 0;
    int bodyStart = 0;
};

struct DRoutineParam {
    std::string name;        ///< As written; empty for an unnamed parameter.
    std::string description; ///< Its mode and type.
};

struct DParserRoutines {
    /// Appends it to the list of its kind; one of no kind is dropped.
    void add(DRoutine routine);
    /// The first of several nodes is the name, which may be empty. A single node is the type.
    void addParameter(const DParserContext* context, const DToken* list);

    std::vector<DRoutine> procedures;
    std::vector<DRoutine> functions;
    std::vector<DRoutine> packages;
    std::vector<DRoutine> types;
    std::vector<DRoutineParam> parameters;
};

/// A description with the names and texts that every dialect records.
DRoutine DParserDescribeRoutine(const DParserContext* context, DRoutineKind kind, DParserToken schema,
                                DParserToken name, DParserToken parameters, DParserToken returnType, int nameStart,
                                int nameEnd);

/// The same for an object named `name` or `name.second`, with the offsets of that name counted from `origin`.
DRoutine DParserDescribeObject(const DParserContext* context, DRoutineKind kind, const char* origin, DParserToken name,
                               DParserToken second, DParserToken parameters = {}, DParserToken returnType = {});
/// A function or, without a return type, a procedure, with offsets from the start of the text.
DRoutine DParserDescribeCallable(const DParserContext* context, DParserToken name, DParserToken second,
                                 DParserToken parameters, DParserToken returnType);

/// The token list of a type with an empty node for the missing name put in front of a single one, and the given span.
DToken* DParserWithNameSlot(DParserContext* context, DToken* type, DParserToken span);

} // namespace QB
