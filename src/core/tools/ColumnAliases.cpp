/*
 * Changes the alias of a select-list column and carries the new name into the clauses that use the
 * old one. AliasUses collects the texts and unbound fields that call a column by a given name. The
 * rename asks it for the old alias, to know what to rewrite, and for the new one, to refuse a
 * clash. All of this is collected before the first write, and an AliasWatch spans the edit from
 * before it until after it. The elements that changed are gathered for runRename.
 */
#include "core/tools/ColumnAliases.h"

#include "core/base/Callback.h"
#include "core/base/Localized.h"
#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/NameBinding.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/AliasWatch.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/KeptTexts.h"

#include <algorithm>

namespace QB::Tools {

namespace {

using namespace Detail;

/// The places in the clauses around the select list that call a column by a name.
class AliasUses {
public:
    AliasUses(SQLSelectStmtComponent& statement, const QBEngine& engine) : _statement(statement), _engine(engine) {}

    struct TextUse {
        std::string* text;
        TopLevelQueryComponentElementEnum element;
        // The offsets count in the text as it was read, so they hold only until something in front
        // of them is replaced.
        std::vector<std::pair<std::size_t, std::size_t>> spans; ///< offset and length of each use
    };
    struct FieldUse {
        SQLFieldColumnComponent* field;
        TopLevelQueryComponentElementEnum element;
    };

    /// The texts and the unbound fields that call an alias so, as each clause reads them.
    void find(const std::string& name, std::vector<TextUse>& texts, std::vector<FieldUse>& fields) const
    {
        const DatabaseType type = _engine.databaseType();
        // Whether the name is a known column too matters to bindsToAlias, which decides between
        // alias and column for each clause.
        const bool isColumn = NameReader(_statement, _engine).isKnownColumn(name);
        const auto reads = [&](TopLevelQueryComponentElementEnum element, bool standsAlone) {
            return NameBinding::bindsToAlias(type, NameBinding::placeOf(element, standsAlone), isColumn);
        };
        for (const KeptText& kept : keptTextsOf(_statement)) {
            const TextNames::TextReading reading = TextNames::readNames(*kept.text, type);
            TextUse use{kept.text, kept.element, {}};
            for (const TextNames::NameRun& run : reading.runs) {
                // Only a name by itself can be an alias: `t.total` has two parts, and `total(x)`
                // is a call.
                const bool isBare = run.parts.size() == 1 && !run.isCall && !run.afterDot && !run.endsInStar;
                if (isBare && !run.inSubquery && reads(kept.element, run.standsAlone) &&
                    namesSameColumn(type, run.parts[0].name, name))
                    use.spans.emplace_back(run.parts[0].offset, run.parts[0].length);
            }
            if (!use.spans.empty())
                texts.push_back(std::move(use));
        }
        for (const ClauseField& entry : fieldsOfStatement(_statement)) {
            const SQLFieldColumnComponent& field = *entry.field;
            const bool isCondition = entry.element == TopLevelQueryComponentElementHaving ||
                                     entry.element == TopLevelQueryComponentElementWhere;
            // Only fields of HAVING and WHERE are taken here, and only those bound to neither a
            // source nor an alias column and without a qualifier.
            if (isCondition && reads(entry.element, true) && field.source.id() == QBInstanceIdPool::NoId &&
                field.aliasColumn.id() == QBInstanceIdPool::NoId && field.path.empty() && !field.isWildcard &&
                namesSameColumn(type, field.name, name))
                fields.push_back({entry.field, entry.element});
        }
    }

private:
    SQLSelectStmtComponent& _statement;
    const QBEngine& _engine;
};

} // namespace

std::string SQL::renameColumnAlias(QBEngine* engine, const void* sender, SQLAbstractColumnComponent* column,
                                   const std::string& alias)
{
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement || !column)
        return {};

    const DatabaseType type = engine->databaseType();
    const int layer = engine->currentTopLevelQueryComponentLayer();
    std::string refusal;
    Elements changed;
    const auto rename = [&] {
        const std::string old = column->alias;
        // An unchanged alias ends the edit with the refusal still empty, unlike the clash below.
        if (old == alias)
            return false;
        // The watch has to be made while the column still has its old alias.
        AliasWatch watch(*statement, *engine);
        watch.expectRename(old, alias);
        const AliasUses uses(*statement, *engine);
        std::vector<AliasUses::TextUse> oldTexts, newTexts;
        std::vector<AliasUses::FieldUse> oldFields, newFields;
        if (!old.empty())
            uses.find(old, oldTexts, oldFields);
        // If both names count as the same column, a search for the new one would find the uses of
        // the old one and refuse the rename as a clash with itself.
        if (!alias.empty() && !namesSameColumn(type, old, alias))
            uses.find(alias, newTexts, newFields);

        // This test stands before the first write, so a refusal leaves texts, fields and column as
        // they were.
        if (!newTexts.empty() || !newFields.empty()) {
            refusal =
                localized("ORDER BY, GROUP BY or HAVING means something else by this name already:") + " " + alias;
            return false;
        }
        // Without an alias, the texts, fields and entries that called the column by it get its expression from the
        // watch.
        if (alias.empty()) {
            // If they were kept, the loops below would write the empty alias over each use.
            oldTexts.clear();
            oldFields.clear();
        }
        const std::string written = Callback::formatIdentifier(alias, type, engine->databaseVersion());
        for (const auto& [text, element, spans] : oldTexts) {
            // Replacing from the back keeps the earlier offsets valid. In `old + old` the uses
            // start at 0 and 6; writing `total` over the first one first would move the second to
            // 8.
            for (auto span = spans.rbegin(); span != spans.rend(); ++span)
                text->replace(span->first, span->second, written);
            changed.insert(element);
        }
        for (const auto& [field, element] : oldFields) {
            // A field takes the plain name, whereas a text needs it formatted as an identifier.
            field->name = alias;
            changed.insert(element);
        }
        column->alias = alias;
        // The watch is finished only once the column has its new alias, and what it reports joins
        // the elements rewritten above.
        changed.merge(watch.finish());
        return true;
    };
    return Detail::runRename(*engine, TopLevelQueryComponentElementSelect, layer, sender, rename, refusal, changed);
}

} // namespace QB::Tools
