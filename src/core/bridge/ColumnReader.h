#pragma once

#include "core/bridge/ParsedText.h"
#include "core/bridge/SourceMap.h"

#include <unordered_map>

namespace QB::QBQueryParser_Private::SQL {

using Column = std::unique_ptr<SQLAbstractColumnComponent>;

/// Whether the text is the dotted name and nothing else, in at most three parts that the model can hold.
bool isExactlyName(const ParsedText& text, const DNameParts& parts, DParserToken span);

/// Makes the columns of one SELECT. An expression becomes a field only if its text is exactly a dotted name, or an
/// aggregate over one or over a star; all else is kept as text.
class ColumnReader {
public:
    /// In a SELECT that `seesOuterSources`, an unqualified name need not be a field of its own FROM item.
    ColumnReader(ParsedText& text, const SourceMap& sources, bool seesOuterSources);

    /// Read the select list first: GROUP BY and ORDER BY may name its columns.
    void readSelectList(const DSelectCol* items, ELEMSQLSelectColumnExpr& select);
    void readGroupBy(const DSelectGroupBy* clause, ELEMSQLColumnExpr& groupBy);
    void readOrderBy(const DSelectOrderBy* clause, ELEMSQLColumnExpr& orderBy);

    /// A value in a condition. `span` is the part of the node's text that is meant.
    Column operand(const DExpr& expr, DParserToken span);
    Column listItem(const DSelectCol& item);
    Column verbatim(DParserToken span);

private:
    using Field = std::unique_ptr<SQLFieldColumnComponent>;

    bool isField(const DExpr& expr, DParserToken span) const;
    bool mayBeString(const DNameParts& parts) const;
    bool needsItsQualifier(const DNameParts& parts) const;
    Field makeField(const DNameParts& parts, DParserToken aggregate = {}) const;
    bool bindToLoneSource(SQLFieldColumnComponent& field) const;

    Column selectItem(const DSelectCol& item, bool& isBoundImplicitly);
    bool isRealAlias(const DSelectCol& item) const;
    void addOutputNames(const DSelectCol& item, SQLAbstractColumnComponent& column);
    Column keyItem(const DSelectCol& item);
    bool needsItsQualifier(const SQLFieldColumnComponent& field) const;
    std::string outputKey(const std::string& name) const;

    ParsedText& _text;
    const SourceMap& _sources;
    bool _seesOuterSources;
    /// What the columns of the result may be called: an alias with its column, or with null a name that is not held as
    /// one.
    std::unordered_map<std::string, SQLAbstractColumnComponent*> _outputNames;
};

} // namespace QB::QBQueryParser_Private::SQL
