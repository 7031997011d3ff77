// The SQL that all dialects share. A clause's keyword begins a line and its content follows one tab deeper; no line
// feed ends the text. The dialects (Dialects.h) supply the form of an alias and the row limit.
#pragma once

#include "core/model/Enums.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/sqlgen/TextBinding.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace QB {

class QBQueryComponentStringifier_SQL : public QBQueryComponentStringifier {
public:
    /// Which values of an operand are written.
    enum SQLConditionValueListMode : int {
        SQLConditionValueListModeFromProperty = -1, ///< as ListModeProperty says; a list without it
        SQLConditionValueListModeSingle = 0,
        SQLConditionValueListModeList = 1,
        SQLConditionValueListModeBetween = 2,
    };

    /// The property that sets the mode of an operand that is printed by itself.
    static constexpr char ListModeProperty[] = "SQLConditionValueListMode";

    /// The mode of the right operand of `op`.
    static SQLConditionValueListMode listModeOf(CompareOp op);

    explicit QBQueryComponentStringifier_SQL(const DatabaseInfo& info) : QBQueryComponentStringifier(info) {}

    bool writesFieldsBare(const SQLSelectStmtComponent& statement) const override;

protected:
    void write(const AbstractQueryComponent* component, int indent, StringifyResult& out) override;

    /// What follows a column or source that has this alias.
    virtual std::string appendAlias(const std::string& formattedAlias) const;
    virtual void stringifyExpr_ELEMSQLLimitExpr(const SQLSelectStmtComponent& statement, int indent,
                                                StringifyResult& out) const = 0;

private:
    /// Where a bare name means a field of the lone source, when a reading binds it.
    enum class NamePlace {
        Other,      ///< an operand keeps no source
        SelectList, ///< any field
        Key,        ///< a field unless the result has a column of that name
    };

    /// What the names of one statement depend on.
    struct LayerInfo {
        /// Fields of the lone source are written without their qualifier: the style that a reading of the outermost
        /// statement finds, and which the statements nested in it take.
        bool implicitSourceBinding = false;
        const ColumnList* selectList = nullptr;
        const SourceNode* from = nullptr;
        const SQLAbstractSourceComponent* loneSource = nullptr; ///< set when FROM is just one item
        /// The lone source, where a reading binds bare names to it: it has a name, and the statement does not see the
        /// sources of the one around it.
        const SQLAbstractSourceComponent* bareNameSource = nullptr;
        NamePlace place = NamePlace::Other;
        /// The select list whose aliases a bare name means before a field; null until that list is written.
        const ColumnList* aliasedList = nullptr;
        /// Its aliases in upper case, gathered when a name is first looked up, since most texts never ask.
        mutable std::optional<std::unordered_set<std::string>> selectAliases;

        bool namesSelectAlias(const std::string& name) const;

        /// For each source inside a bracket with an alias, the innermost such bracket. Only where that alias hides
        /// the names inside the bracket from the rest of the statement, which is in PostgreSQL.
        std::unordered_map<const SQLAbstractSourceComponent*, const SQLAbstractSourceComponent*> hidingBrackets;
        std::vector<const SQLAbstractSourceComponent*> openBrackets; ///< the brackets with an alias being written
    };

    // The statement and its columns: QBQueryComponentStringifier_SQL.cpp.
    void stringify_SQLSelectStmtComponent(const SQLSelectStmtComponent& statement, int indent, StringifyResult& out);
    void stringifyExpr_ELEMSQLSelectColumnExpr(const ELEMSQLSelectColumnExpr& select, int indent, StringifyResult& out);
    void stringifyExpr_ELEMSQLColumnExpr(const ELEMSQLColumnExpr& element, std::string_view keyword, int indent,
                                         StringifyResult& out);
    void writeColumnList(const ColumnList& columns, bool withDirections, int indent, StringifyResult& out);
    /// Writes a part of the statement as the statement's text writes it.
    void writeInStatement(const SQLSelectStmtComponent& statement, const AbstractQueryComponent* part, int indent,
                          StringifyResult& out);
    void writeColumn(const SQLAbstractColumnComponent* column, int indent, StringifyResult& out);
    void stringify_SQLFieldColumnComponent(const SQLFieldColumnComponent& field, StringifyResult& out) const;
    void writePath(std::span<const std::string> path, StringifyResult& out) const;
    void writeAlias(const std::string& alias, StringifyResult& out) const;
    void writeFreeText(const std::string& text, int indent, StringifyResult& out) const;

    // Qualifiers and the style of a statement: QualifierText.cpp.
    LayerInfo enter(const SQLSelectStmtComponent& statement) const;
    LayerInfo layerOf(const SQLSelectStmtComponent& statement, bool seesOuterSources) const;
    bool readsAsImplicit(const SQLSelectStmtComponent& statement, const LayerInfo& layer) const;
    const SQLAbstractSourceComponent* sourceOnReading(const SQLFieldColumnComponent& field, const LayerInfo& layer,
                                                      NamePlace place) const;
    bool dropsQualifier(const SQLFieldColumnComponent& field, const SQLAbstractSourceComponent* source,
                        const LayerInfo& layer) const;
    bool namesSource(const NamePath& path, const SQLAbstractSourceComponent& source) const;
    bool namesWholeRow(const std::string& name, const SQLAbstractSourceComponent& source) const;
    void writeQualifier(const SQLFieldColumnComponent& field, StringifyResult& out) const;
    void writeQualifierOf(const SQLAbstractSourceComponent* source, std::span<const std::string> path, bool isStar,
                          StringifyResult& out) const;
    const SQLAbstractSourceComponent* hidingBracketOf(const SQLAbstractSourceComponent* source) const;
    /// The star of an empty select list.
    void writeStarOfNoColumn(StringifyResult& out) const;

    // FROM: SourceText.cpp.
    void stringifyExpr_ELEMSQLSourceExpr(const ELEMSQLSourceExpr& from, int indent, StringifyResult& out);
    void writeSourceTree(const SourceNode* root, int indent, StringifyResult& out);
    void writeSource(const SQLAbstractSourceComponent& source, const SourceNode* node, int start, int indent,
                     StringifyResult& out);
    void writeBracketContent(const SQLAbstractSourceComponent& bracket, const SourceNode& node, int indent,
                             StringifyResult& out);
    void stringify_SQLIdentifierSourceComponent(const SQLIdentifierSourceComponent& table, StringifyResult& out) const;
    void stringify_SQLJoinSourceNodeComponent(const SQLJoinSourceNodeComponent& join, const SourceNode* right,
                                              int start, int indent, StringifyResult& out);

    // Conditions: ConditionText.cpp.

    /// The text around a condition or an operand, with stand-ins for the rest, in which a typed text must hold
    /// together. In pieces, which are joined only for a text that may not.
    struct Surroundings {
        TextPieces before;
        TextPieces after;
        TextPlace place = TextPlace::Condition;
    };

    void stringifyExpr_ELEMSQLConditionExpr(const ELEMSQLConditionExpr& element, std::string_view keyword, int indent,
                                            StringifyResult& out);
    void writeChain(const SQLAbstractConditionComponent* first, int indent, StringifyResult& out);
    void writeCondition(const SQLAbstractConditionComponent* condition, const Surroundings& around, int indent,
                        StringifyResult& out);
    void stringify_SQLCompareConditionComponent(const SQLCompareConditionComponent& comparison, int indent,
                                                StringifyResult& out);
    /// With surroundings, a comparison by the custom operator is bracketed where its text would not hold together.
    void writeComparison(const SQLCompareConditionComponent& comparison, const Surroundings* around, int indent,
                         StringifyResult& out);
    /// Without surroundings the value is written as it is, as when it is printed by itself.
    void stringify_SQLConditionValueComponent(const SQLConditionValueComponent& value, SQLConditionValueListMode mode,
                                              int indent, StringifyResult& out, const Surroundings* around = nullptr);
    void writeOperand(const SQLConditionValueComponent* operand, SQLConditionValueListMode mode,
                      const Surroundings* around, int indent, StringifyResult& out);
    /// The operator's text up to the pattern, `before`, with the kind of literal that the pattern is.
    std::string patternOpening(std::string_view before, const SQLConditionValueComponent* operand) const;
    /// Whether the pattern needs an ESCAPE clause after it.
    bool writeLikePattern(const SQLConditionValueComponent* operand, StringifyResult& out);

    LayerInfo* _layer = nullptr;                      ///< of the innermost statement being written; null outside any
    const SQLSelectStmtComponent* _applied = nullptr; ///< the subquery on the right of the APPLY being written
};

} // namespace QB
