#pragma once

#include "core/bridge/ConditionReader.h"

namespace QB::QBQueryParser_Private::SQL {

/// Turns the parser's FROM tree into the model's, and enters its items in the source map as it goes.
class SourceReader {
public:
    SourceReader(ParsedText& text, const std::string& defaultSchema, SourceMap& sources, ConditionReader& conditions)
        : _text(text), _defaultSchema(defaultSchema), _sources(sources), _conditions(conditions)
    {}

    /// Null for no tree.
    SourceSlot createSourceNodeTree(const DSelectTab* root);

private:
    using Source = std::unique_ptr<SQLAbstractSourceComponent>;

    bool endsWithItsAlias(const DSelectTab& tab) const;
    SourceSlot join(const DSelectTab& tab, SourceSlot left);
    SourceSlot bracketed(const DSelectTab& tab, SourceSlot content);
    SourceSlot leaf(const DSelectTab& tab);
    Source table(const DSelectTab& tab) const;
    Source subquery(const DSelectTab& tab);

    ParsedText& _text;
    const std::string& _defaultSchema;
    SourceMap& _sources;
    ConditionReader& _conditions;
};

} // namespace QB::QBQueryParser_Private::SQL
