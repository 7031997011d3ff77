// The text of condition chains: WHERE, HAVING and ON.

#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"
#include "core/sqlgen/StringLiterals.h"
#include "core/sqlgen/TextBinding.h"

#include <algorithm>

namespace QB {

namespace {

/// What stands before and after the right operand, and before the left one.
struct OperatorText {
    std::string_view before;
    std::string_view after;
    std::string_view leading;
};

/// In the order of Array::CompareOperatorList.
constexpr std::array<OperatorText, Array::CompareOperatorList.size()> OperatorTexts{{
    {" = "},
    {" <> "},
    {" < "},
    {" <= "},
    {" > "},
    {" >= "},
    {" LIKE "},
    {" NOT LIKE "},
    {" LIKE '%", "%'"},
    {" NOT LIKE '%", "%'"},
    {" LIKE '", "%'"},
    {" NOT LIKE '", "%'"},
    {" LIKE '%", "'"},
    {" NOT LIKE '%", "'"},
    {" IS NULL"},
    {" IS NOT NULL"},
    {" = ''"},
    {" <> ''"},
    {" BETWEEN "},
    {" NOT BETWEEN "},
    {" IN (", ")"},
    {" NOT IN (", ")"},
    {" "},
}};

const OperatorText* operatorTextOf(CompareOp op)
{
    const auto found = std::ranges::find(Array::CompareOperatorList, op);
    return found == Array::CompareOperatorList.end() ? nullptr
                                                     : &OperatorTexts[found - Array::CompareOperatorList.begin()];
}

std::string_view connectiveText(LogicOp op)
{
    return op == LogicOpAnd ? "AND" : op == LogicOpOr ? "OR" : "";
}

/// Stands for any operand in the text around a typed one.
constexpr std::string_view Stand = "d";
constexpr std::string_view StandPair = "d AND d";

/// The pieces with another after them. Those that are used leave a piece free wherever this is called.
TextPieces withLast(TextPieces pieces, std::string_view last)
{
    const auto used =
        std::find_if(pieces.rbegin(), pieces.rend(), [](std::string_view piece) { return !piece.empty(); });
    pieces[static_cast<std::size_t>(pieces.rend() - used) % pieces.size()] = last;
    return pieces;
}

/// The pieces with another before them. The same holds.
TextPieces withFirst(std::string_view first, const TextPieces& pieces)
{
    TextPieces moved{first};
    std::copy(pieces.begin(), pieces.end() - 1, moved.begin() + 1);
    return moved;
}

/// Any operand and the connective, before a condition; none without a connective. Written out, so that a long chain
/// builds no texts of its own.
std::string_view textBeforeConnective(LogicOp op)
{
    return op == LogicOpAnd ? "d AND " : op == LogicOpOr ? "d OR " : "";
}

/// The connective and any operand, after a condition.
std::string_view textAfterConnective(LogicOp op)
{
    return op == LogicOpAnd ? " AND d" : op == LogicOpOr ? " OR d" : "";
}

/// The typed text that is all that the value writes, if that is what it writes.
const std::string* loneFreeText(const SQLConditionValueComponent& value, bool writesOnlyFirst)
{
    const SQLAbstractColumnComponent* first =
        !value.values.empty() && (writesOnlyFirst || value.values.size() == 1) ? value.values[0].get() : nullptr;
    const auto* free = exactCast<SQLAnyExpressionColumnComponent>(first);
    return free ? &free->expression : nullptr;
}

/// What the pattern of "contains" and its kin must say so that every character of the text means itself.
struct LikePattern {
    std::string text;
    bool needsEscapeClause = false;
};

/// `%` and `_` match any text, and the escape character takes their power away. MySQL, MariaDB and PostgreSQL escape
/// with a backslash unless told otherwise; SQLite and Oracle have no escape character until the ESCAPE clause names
/// one, and SQL Server puts a character between square brackets instead.
LikePattern likePatternOf(std::string_view text, DatabaseType type)
{
    const bool hasWildcard = text.find_first_of("%_") != text.npos;
    if (type == DatabaseTypeSQLServer) {
        LikePattern pattern;
        for (const char c : text) {
            const bool isSpecial = c == '%' || c == '_' || c == '[';
            pattern.text += isSpecial ? std::string{'[', c, ']'} : std::string(1, c);
        }
        return pattern;
    }
    const bool escapesByDefault = isMySQLFamily(type) || type == DatabaseTypePostgreSQL;
    if (!escapesByDefault && !hasWildcard)
        return {std::string(text)};
    LikePattern pattern{.needsEscapeClause = !escapesByDefault};
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern.text += '\\';
        pattern.text += c;
    }
    return pattern;
}

/// What "is empty" and "is not empty" say where `= ''` would not say it. In Oracle an empty text is NULL. MySQL,
/// MariaDB and SQL Server compare texts as if padded with blanks, so that a blank would count as empty, and SQL Server
/// takes '' for 0 beside a number. Null where `= ''` says it.
const OperatorText* emptinessTextOf(CompareOp op, DatabaseType type)
{
    static constexpr OperatorText Unpadded[] = {{" LIKE ''"}, {" NOT LIKE ''"}};
    static constexpr OperatorText Measured[] = {{") = 0", "", "DATALENGTH("}, {") <> 0", "", "DATALENGTH("}};
    if (op != CompareOpIsEmpty && op != CompareOpIsNotEmpty)
        return nullptr;
    const int index = op == CompareOpIsEmpty ? 0 : 1;
    if (type == DatabaseTypeOracle)
        return operatorTextOf(op == CompareOpIsEmpty ? CompareOpIsNull : CompareOpIsNotNull);
    if (isMySQLFamily(type))
        return &Unpadded[index];
    if (type == DatabaseTypeSQLServer)
        return &Measured[index];
    return nullptr;
}

} // namespace

QBQueryComponentStringifier_SQL::SQLConditionValueListMode QBQueryComponentStringifier_SQL::listModeOf(CompareOp op)
{
    switch (rightOperandOf(op)) {
    case RightOperand::Bounds:
        return SQLConditionValueListModeBetween;
    case RightOperand::List:
        return SQLConditionValueListModeList;
    default:
        return SQLConditionValueListModeSingle;
    }
}

void QBQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLConditionExpr(const ELEMSQLConditionExpr& element,
                                                                         std::string_view keyword, int indent,
                                                                         StringifyResult& out)
{
    if (!element.conditions)
        return;
    out.newLine(indent);
    out += keyword;
    out.newLine(indent + 1);
    writeChain(element.conditions.get(), indent + 1, out);
}

void QBQueryComponentStringifier_SQL::writeChain(const SQLAbstractConditionComponent* first, int indent,
                                                 StringifyResult& out)
{
    std::vector<std::pair<const SQLAbstractConditionComponent*, int>> starts;
    for (const auto* condition = first; condition; condition = condition->next.get()) {
        if (out.recordsPlaces())
            starts.emplace_back(condition, out.length());
        // A typed condition stands between its connectives as one condition.
        const std::string_view before = condition != first ? textBeforeConnective(condition->logicOp) : "";
        const std::string_view after = condition->next ? textAfterConnective(condition->next->logicOp) : "";
        writeCondition(condition, {{before}, {after}, TextPlace::Condition}, indent, out);
        if (!condition->next)
            break;
        out += " ";
        const int connectiveStart = out.length();
        out += connectiveText(condition->next->logicOp);
        out.record(condition, ComponentRangeNameConnective, connectiveStart);
        out.newLine(indent);
    }
    for (const auto& [condition, start] : starts)
        out.record(condition, ComponentRangeNameWhole, start);
}

void QBQueryComponentStringifier_SQL::writeCondition(const SQLAbstractConditionComponent* condition,
                                                     const Surroundings& around, int indent, StringifyResult& out)
{
    if (const auto* comparison = exactCast<SQLCompareConditionComponent>(condition)) {
        writeComparison(*comparison, comparison->compareOp == CompareOpCustom ? &around : nullptr, indent, out);
    } else if (const auto* value = exactCast<SQLConditionValueComponent>(condition)) {
        stringify_SQLConditionValueComponent(*value, SQLConditionValueListModeFromProperty, indent, out, &around);
    } else if (const auto* bracket = exactCast<SQLBracketedConditionComponent>(condition)) {
        out += bracket->isNegated ? "NOT (" : "(";
        out.newLine(indent + 1);
        writeChain(bracket->conditions.get(), indent + 1, out);
        out.newLine(indent);
        out += ")";
    }
}

void QBQueryComponentStringifier_SQL::stringify_SQLCompareConditionComponent(
    const SQLCompareConditionComponent& comparison, int indent, StringifyResult& out)
{
    writeComparison(comparison, nullptr, indent, out);
}

void QBQueryComponentStringifier_SQL::writeComparison(const SQLCompareConditionComponent& comparison,
                                                      const Surroundings* around, int indent, StringifyResult& out)
{
    const int start = out.length();
    const CompareOp op = comparison.compareOp;
    // The custom operator joins two texts that only make sense together, and that must hold together as a condition.
    bool isBracketed = false;
    if (around && comparison.left && comparison.right) {
        StringifyResult text;
        stringify_SQLConditionValueComponent(*comparison.left, SQLConditionValueListModeFromProperty, indent, text);
        text += " ";
        stringify_SQLConditionValueComponent(*comparison.right, SQLConditionValueListModeSingle, indent, text);
        isBracketed = !readsAsWhole(withLast(around->before, comparison.isNegated ? "NOT " : ""), text.text(),
                                    around->after, TextPlace::Condition, databaseInfo().dbType);
    }
    if (comparison.isNegated)
        out += "NOT ";
    if (isBracketed)
        out += "(";
    const OperatorText* emptiness = emptinessTextOf(op, databaseInfo().dbType);
    if (const OperatorText* text = emptiness ? emptiness : operatorTextOf(op)) {
        const RightOperand right = emptiness ? RightOperand::None : rightOperandOf(op);
        const bool isCustom = op == CompareOpCustom;
        const std::string_view negation = comparison.isNegated ? "NOT " : "";
        const std::string_view stand = right == RightOperand::None     ? ""
                                       : right == RightOperand::Bounds ? StandPair
                                                                       : Stand;
        out += text->leading;
        const Surroundings leftAround{
            {negation, text->leading}, {text->before, stand, text->after}, TextPlace::Operand};
        writeOperand(comparison.left.get(), SQLConditionValueListModeFromProperty, isCustom ? nullptr : &leftAround,
                     indent, out);
        if (right == RightOperand::BareText)
            out += patternOpening(text->before, comparison.right.get());
        else
            out += text->before;
        bool needsEscapeClause = false;
        if (right == RightOperand::BareText) {
            needsEscapeClause = writeLikePattern(comparison.right.get(), out);
        } else if (right != RightOperand::None) {
            const Surroundings rightAround{{negation, Stand, text->before}, {text->after}, TextPlace::Operand};
            // The items of a list stand between commas inside its parentheses, which nothing but a comma can split.
            const bool isOwnPlace = isCustom || right == RightOperand::List;
            writeOperand(comparison.right.get(), listModeOf(op), isOwnPlace ? nullptr : &rightAround, indent, out);
        }
        out += text->after;
        if (needsEscapeClause)
            out += " ESCAPE '\\'";
    }
    if (isBracketed)
        out += ")";
    out.record(&comparison, ComponentRangeNameCondition, start);
}

void QBQueryComponentStringifier_SQL::writeOperand(const SQLConditionValueComponent* operand,
                                                   SQLConditionValueListMode mode, const Surroundings* around,
                                                   int indent, StringifyResult& out)
{
    if (!operand)
        return;
    const int start = out.length();
    stringify_SQLConditionValueComponent(*operand, mode, indent, out, around);
    out.record(operand, ComponentRangeNameWhole, start);
}

std::string QBQueryComponentStringifier_SQL::patternOpening(std::string_view before,
                                                            const SQLConditionValueComponent* operand) const
{
    // The pattern is a literal of the kind that its text was read from: without the N, a server may lose characters
    // that the collation of plain literals lacks.
    const auto* bare = operand ? exactCast<SQLAnyExpressionColumnComponent>(operand->first()) : nullptr;
    const std::size_t quote = before.find('\'');
    if (!bare || !bare->isNational || !hasNationalLiterals(databaseInfo().dbType) || quote == before.npos)
        return std::string(before);
    return std::string(before.substr(0, quote)) + "N" + std::string(before.substr(quote));
}

bool QBQueryComponentStringifier_SQL::writeLikePattern(const SQLConditionValueComponent* operand, StringifyResult& out)
{
    const SQLAbstractColumnComponent* value = operand ? operand->first() : nullptr;
    if (!value)
        return false;

    // Inside a literal the text is no SQL, so `--` in it starts no comment.
    StringifyResult text;
    if (const auto* free = exactCast<SQLAnyExpressionColumnComponent>(value))
        text += free->expression;
    else
        writeColumn(value, 0, text);

    const DatabaseType type = databaseInfo().dbType;
    const LikePattern pattern = likePatternOf(text.text(), type);
    const int start = out.length();
    out += escapedForLiteral(pattern.text, type);
    out.record(value, ComponentRangeNameWhole, start);
    out.record(operand, ComponentRangeNameWhole, start);
    return pattern.needsEscapeClause;
}

void QBQueryComponentStringifier_SQL::stringify_SQLConditionValueComponent(const SQLConditionValueComponent& value,
                                                                           SQLConditionValueListMode mode, int indent,
                                                                           StringifyResult& out,
                                                                           const Surroundings* around)
{
    if (mode == SQLConditionValueListModeFromProperty) {
        static const std::string key = ListModeProperty;
        const QBVariant* chosen = property(key);
        mode = chosen ? static_cast<SQLConditionValueListMode>(chosen->intValue()) : SQLConditionValueListModeList;
    }
    const bool isBetween = mode == SQLConditionValueListModeBetween;
    const DatabaseType type = databaseInfo().dbType;

    // A value of its own, typed, binds inside what surrounds it, or stands in brackets.
    const std::string_view negation = value.isNegated ? "NOT " : "";
    const std::string* text =
        isBetween || !around ? nullptr : loneFreeText(value, mode != SQLConditionValueListModeList);
    if (text && around && !isOneWord(*text) &&
        !readsAsWhole(withLast(around->before, negation), *text, around->after, around->place, type)) {
        out += negation;
        out += "(";
        writeColumn(value.values[0].get(), indent, out);
        out += ")";
        return;
    }

    out += negation;
    const std::size_t positions = mode == SQLConditionValueListModeList ? value.values.size() : isBetween ? 2 : 1;
    bool anyWritten = false;
    for (std::size_t index = 0; index < positions; ++index) {
        if (anyWritten)
            out += isBetween ? " AND " : ",";
        if (index >= value.values.size() || !value.values[index])
            continue;
        const SQLAbstractColumnComponent* column = value.values[index].get();
        // Each bound of BETWEEN stands between the keywords.
        const auto* free =
            around && isBetween && !value.isNegated ? exactCast<SQLAnyExpressionColumnComponent>(column) : nullptr;
        const bool isBracketed =
            free && !isOneWord(free->expression) &&
            !readsAsWhole(withLast(around->before, index == 1 ? "d AND " : ""), free->expression,
                          withFirst(index == 0 ? " AND d" : "", around->after), around->place, type);
        if (isBracketed)
            out += "(";
        writeColumn(column, indent, out);
        if (isBracketed)
            out += ")";
        anyWritten = true;
    }
}

} // namespace QB
