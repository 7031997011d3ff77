/*
 * Writes parts of a query, such as operands, join conditions and the names of tables and columns,
 * as texts for display. Each SQL text comes from a stringifier that makeGenerator sets up with
 * what the constructor read from the engine, so that the parts read as they do in the whole query.
 * To learn whether an operand needs brackets, the operand methods also write the entire comparison
 * and look for the bracketed operand in it.
 */
#include "editors/cells/ComponentTexts.h"

#include "controls/Conversions.h"
#include "core/base/Localized.h"
#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"
#include "core/tools/Searches.h"

namespace QB {

namespace {

// The last name gets a dot too, so the result can stand right before a table's or column's name: a
// and b give "a.b.". No names give an empty text.
QString withDots(std::span<const std::string> names)
{
    QString text;
    for (const std::string& name : names)
        text += toQString(name) + '.';
    return text;
}

} // namespace

ComponentTexts::ComponentTexts(const QBEngine& engine)
    : _databaseInfo(engine.databaseInfo()), _currentSchema(engine.currentSchema()),
      _omitsCurrentSchema(!Tools::checkMultipleSchemaInvolved(Tools::obtainFromSQLExpression(&engine))),
      _mainStatement(Tools::obtainMainStatement(&engine)), _statement(Tools::obtainSelectStatement(&engine))
{}

QString ComponentTexts::sqlOf(const AbstractQueryComponent* component) const
{
    return toQString(makeGenerator()->stringifyText(component));
}

QString ComponentTexts::leftOperandOf(const SQLCompareConditionComponent& comparison) const
{
    std::string value = makeGenerator()->stringifyText(comparison.left.get());
    // As on the right: only a value of several words may need brackets to stand as one operand.
    if (value.find(' ') != std::string::npos && !value.starts_with('(')) {
        const std::string bracketed = "(" + value + ")";
        // The generator decides about brackets, so its own text is the test: a + b gets them here
        // only if the comparison begins with (a + b), with or without NOT before it.
        const std::string text = makeGenerator()->stringifyText(&comparison);
        if (text.starts_with(bracketed) || text.starts_with("NOT " + bracketed))
            value = bracketed;
    }
    return toQString(value);
}

QString ComponentTexts::rightOperandOf(const SQLCompareConditionComponent& comparison) const
{
    using Generator = QBQueryComponentStringifier_SQL;
    const auto generator = makeGenerator();
    // How a list is written depends on the operator. The right side is written without its
    // comparison here, so the generator has to be told the mode first.
    generator->addProperty(Generator::ListModeProperty, QBVariant(int{Generator::listModeOf(comparison.compareOp)}));
    std::string value = generator->stringifyText(comparison.right.get());
    // A typed value that would not stand as one operand is written in brackets, which the row shows as well. Only a
    // value of several words can be such a one.
    if (QB::rightOperandOf(comparison.compareOp) == RightOperand::Value && value.find(' ') != std::string::npos) {
        const std::string bracketed = "(" + value + ")";
        // The text goes on with the conditions after it, behind the connective to the next.
        const std::string text = makeGenerator()->stringifyText(&comparison);
        const std::size_t at = text.find(bracketed);
        // The dash stands for brackets that were not found. It is neither empty nor a connective,
        // so it fails the test below.
        const std::string_view rest =
            at == std::string::npos ? "-"
                                    : Tools::String::trimmed(std::string_view(text).substr(at + bracketed.size()));
        // The brackets count only if nothing or a connective follows them. For the value a + b,
        // the text x = (a + b) AND y = 1 leaves "AND y = 1" and passes.
        const bool isBracketed = rest.empty() || rest.starts_with("AND") || rest.starts_with("OR");
        // A value that already begins with a bracket gets no second pair.
        if (isBracketed && !value.starts_with('('))
            value = bracketed;
    }
    // So is a bound between the two of BETWEEN.
    const ColumnList* values = comparison.right ? &comparison.right->values : nullptr;
    // Both bounds have to be there, as each is written by itself. Otherwise the text made above
    // stays.
    if (QB::rightOperandOf(comparison.compareOp) == RightOperand::Bounds && values && values->size() == 2 &&
        (*values)[0] && (*values)[1]) {
        const std::string text = makeGenerator()->stringifyText(&comparison);
        std::array bounds{makeGenerator()->stringifyText((*values)[0].get()),
                          makeGenerator()->stringifyText((*values)[1].get())};
        // Each pattern includes the AND between the bounds, which tells the lower from the upper
        // even if they read alike. In x BETWEEN (a + 1) AND 5 only the first pattern is found.
        const std::array written{"(" + bounds[0] + ") AND ", " AND (" + bounds[1] + ")"};
        for (std::size_t bound = 0; bound < bounds.size(); ++bound) {
            if (bounds[bound].find(' ') != std::string::npos && text.find(written[bound]) != std::string::npos)
                bounds[bound] = "(" + bounds[bound] + ")";
        }
        value = bounds[0] + " AND " + bounds[1];
    }
    return toQString(value);
}

QString ComponentTexts::conditionOf(const SQLJoinSourceNodeComponent& join) const
{
    return join.isUsingMode() ? toQString("USING: " + join.usingList()) : sqlOf(join.conditions.get());
}

QString ComponentTexts::nameOf(const SQLIdentifierSourceComponent& table) const
{
    // The path comes from the generator, so the name is qualified just as far as in the SQL. A
    // table without a name gives an empty text and not a lone path.
    return table.name.empty() ? QString() : withDots(makeGenerator()->writtenPath(table)) + toQString(table.name);
}

QString ComponentTexts::nameOf(const SQLFieldColumnComponent& column) const
{
    // An alias goes before everything else and takes no qualifier: the column o.amount with the
    // alias total shows as total.
    if (const SQLAbstractColumnComponent* named = column.aliasColumn; named && !named->alias.empty())
        return toQString(named->alias);
    if (column.isWildcard)
        return qualifierOf(column) + '*';
    return column.name.empty() ? QString() : qualifierOf(column) + toQString(column.name);
}

QString ComponentTexts::typeOf(const SQLJoinSourceNodeComponent& join)
{
    // A custom join has its operator only as text, so that text is shown as it stands.
    return toQString(join.joinType == JoinTypeCustom ? join.operatorText
                                                     : Tools::obtainJoinTypeDisplayText(join.joinType));
}

QString ComponentTexts::aliasOf(const SQLSubquerySourceComponent& subquery)
{
    if (!subquery.alias.empty())
        return toQString(subquery.alias);
    // The angle brackets set this notice apart from a real alias. Through qualifierOf it also
    // appears before the columns of such a subquery.
    return '<' + localizedText("Missing alias") + " - " + toQString(Localized::Subquery.text()) + '>';
}

// Each call makes a new generator, so a property set for one text, such as the list mode, does not
// carry over to the next.
std::unique_ptr<QBQueryComponentStringifier> ComponentTexts::makeGenerator() const
{
    // Without a database there is no statement, and so no component to ask about.
    auto generator = QBQueryComponentStringifier::create(_databaseInfo);
    generator->setCurrentSchema(_currentSchema);
    generator->setOmitsCurrentSchema(_omitsCurrentSchema);
    // A subquery reads as the query's text writes it, and so does each part of the current statement.
    generator->setOutermostStatement(_mainStatement);
    generator->setStatementOfParts(_statement);
    return generator;
}

QString ComponentTexts::qualifierOf(const SQLFieldColumnComponent& column) const
{
    const SQLAbstractSourceComponent* source = column.source;
    // Asked first, because a subquery without an alias still has the notice to show, where the
    // lines below would go on to the written path.
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(source))
        return aliasOf(*subquery) + '.';
    if (source && !source->alias.empty())
        return toQString(source->alias) + '.';
    // Reached when the column has no source or the source has no alias. The path may be empty, and
    // then the column's name stands alone.
    return withDots(makeGenerator()->writtenPath(column));
}

} // namespace QB
