/*
 * Turns the tokens of stored programs and parameters into descriptions that own their strings.
 * DParserDescribeCallable picks the kind, DParserDescribeObject splits the name and works out its
 * offsets, and DParserDescribeRoutine makes the strings; DParserRoutines files finished
 * descriptions by kind.
 */
#include "sqlparser/DParserRoutines.h"

#include "sqlparser/Actions.h"

namespace QB {

void DParserRoutines::add(DRoutine routine)
{
    // Indexed by the value of DRoutineKind, so the order must match the enum, and a new kind needs
    // an entry here.
    std::vector<DRoutine>* const lists[] = {nullptr, &procedures, &functions, &packages, &types};
    if (auto* list = lists[routine.kind])
        list->push_back(std::move(routine));
}

void DParserRoutines::addParameter(const DParserContext* context, const DToken* list)
{
    if (!list)
        return;
    // The nodes `a`, `IN`, `INT` give the name `a` and a description made from the other two.
    if (list->next)
        parameters.push_back({DParserGetStringFromToken(list->token), DParserGetCombinedDTokens(list->next)});
    else
        parameters.push_back({{}, DParserGetNameFromToken(context, list->token)});
}

DRoutine DParserDescribeRoutine(const DParserContext* context, DRoutineKind kind, DParserToken schema,
                                DParserToken name, DParserToken parameters, DParserToken returnType, int nameStart,
                                int nameEnd)
{
    return {.kind = kind,
            .schema = DParserGetNameFromToken(context, schema),
            .name = DParserGetNameFromToken(context, name),
            .parameters = DParserGetStringFromToken(parameters),
            .returnType = DParserGetStringFromToken(returnType),
            .nameStart = nameStart,
            .nameEnd = nameEnd};
}

DRoutine DParserDescribeObject(const DParserContext* context, DRoutineKind kind, const char* origin, DParserToken name,
                               DParserToken second, DParserToken parameters, DParserToken returnType)
{
    const Actions::QualifiedName object(name, second);
    // In `CREATE PROCEDURE s.p`, counted from its first byte, nameStart is 17, at the schema, and
    // nameEnd is 20, just past `p`.
    return DParserDescribeRoutine(context, kind, object.schema, object.name, parameters, returnType,
                                  static_cast<int>(name.start - origin), static_cast<int>(object.name.end() - origin));
}

DRoutine DParserDescribeCallable(const DParserContext* context, DParserToken name, DParserToken second,
                                 DParserToken parameters, DParserToken returnType)
{
    return DParserDescribeObject(context, returnType ? DRoutineFunction : DRoutineProcedure, context->sql.start, name,
                                 second, parameters, returnType);
}

DToken* DParserWithNameSlot(DParserContext* context, DToken* type, DParserToken span)
{
    // A list that already has a second node gets no slot; only the span of its first node changes.
    // `type` must not be null.
    if (!type->next)
        type = DParserAddDToken(context, DParserAddToken(context, nullptr, {}), type);
    type->span = span;
    return type;
}

} // namespace QB
