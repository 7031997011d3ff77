// The qualifiers in front of the names of fields, and the style that decides where they are left out. A new reading of
// the text must find the same style and the same sources, so the text is written as that reading will take it.

#include "core/base/Strings.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace QB {

using Tools::String::convertToUpperStdString;

namespace {

/// Oracle takes a star without a qualifier only as the whole select list, MySQL only at its start.
bool takesBareStar(const SQLFieldColumnComponent& star, const ColumnList& selectList, DatabaseType type)
{
    if (!star.aggregate.empty() || selectList.size() < 2)
        return true;
    return isMySQLFamily(type) ? selectList.front().get() == &star : type != DatabaseTypeOracle;
}

/// `"a b"`, which SQLite reads as a string where no column has that name.
bool isQuotedName(const std::unique_ptr<SQLAbstractColumnComponent>& column)
{
    const auto* text = exactCast<SQLAnyExpressionColumnComponent>(column.get());
    const std::string_view expression = text ? std::string_view(text->expression) : std::string_view();
    if (expression.size() < 2 || !expression.starts_with('"') || !expression.ends_with('"'))
        return false;
    // A quote inside it is doubled.
    const std::string_view inside = expression.substr(1, expression.size() - 2);
    for (std::size_t at = inside.find('"'); at != std::string_view::npos; at = inside.find('"', at + 2)) {
        if (at + 1 == inside.size() || inside[at + 1] != '"')
            return false;
    }
    return true;
}

bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

bool containsWord(std::string_view text, std::string_view word)
{
    const std::string upperText = convertToUpperStdString(text);
    const std::string upperWord = convertToUpperStdString(word);
    for (std::size_t at = upperText.find(upperWord); at != std::string::npos; at = upperText.find(upperWord, at + 1)) {
        const std::size_t end = at + upperWord.size();
        if ((at == 0 || !isWordCharacter(upperText[at - 1])) &&
            (end == upperText.size() || !isWordCharacter(upperText[end])))
            return true;
    }
    return false;
}

/// Whether a column of the result may go by the name, which a bare name in GROUP BY or ORDER BY means before a field:
/// its alias, or a name inside its text, after which some servers call such a column. PostgreSQL calls an aggregate
/// after its function, and a cast after its type.
bool namesResultColumn(const std::string& name, const ColumnList& columns, DatabaseType type)
{
    const bool isPostgreSQL = type == DatabaseTypePostgreSQL;
    if (isPostgreSQL && isInternalColumnName(name))
        return true;
    return std::ranges::any_of(columns, [&](const auto& column) {
        const auto* text = exactCast<SQLAnyExpressionColumnComponent>(column.get());
        const auto* field = exactCast<SQLFieldColumnComponent>(column.get());
        return column && (Tools::String::equalsIgnoringCase(column->alias, name) ||
                          (text && containsWord(text->expression, name)) ||
                          (isPostgreSQL && field && Tools::String::equalsIgnoringCase(field->aggregate, name)));
    });
}

/// Whether the subquery is on the right of an APPLY in `outermost`, where it sees the sources on the left; nothing when
/// `outermost` does not hold it.
std::optional<bool> isAppliedIn(const SQLSelectStmtComponent& outermost, const SQLSelectStmtComponent& statement)
{
    std::vector<std::pair<const SourceNode*, bool>> pending{{outermost.from.root.get(), false}};
    while (!pending.empty()) {
        const auto [node, isApplied] = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        if (const auto* subquery = exactCast<SQLSubquerySourceComponent>(node->value.get());
            subquery && subquery->statement) {
            if (subquery->statement.get() == &statement)
                return isApplied;
            pending.push_back({subquery->statement->from.root.get(), false});
        }
        const SQLJoinSourceNodeComponent* join = joinAt(node);
        pending.push_back({node->right.get(), join && join->isApply()});
        pending.push_back({node->left.get(), false});
    }
    return std::nullopt;
}

/// The qualifiers that a reading gives a field of the source.
NamePath readPathOf(const SQLAbstractSourceComponent& source)
{
    NamePath path = qualifiersOf(source);
    // A name of four parts would not be read as a field again.
    if (path.size() > 2)
        path.erase(path.begin(), path.end() - 2);
    return path;
}

} // namespace

/// The layer of a statement about to be written, in the style of the text that it stands in.
QBQueryComponentStringifier_SQL::LayerInfo
QBQueryComponentStringifier_SQL::enter(const SQLSelectStmtComponent& statement) const
{
    // The outermost statement decides for all, so that one text has one style.
    if (_layer) {
        LayerInfo layer = layerOf(statement, &statement == _applied);
        layer.implicitSourceBinding = _layer->implicitSourceBinding;
        return layer;
    }
    const SQLSelectStmtComponent* outermost = outermostStatement();
    if (const std::optional<bool> isApplied = outermost ? isAppliedIn(*outermost, statement) : std::nullopt) {
        LayerInfo layer = layerOf(statement, *isApplied);
        layer.implicitSourceBinding = readsAsImplicit(*outermost, layerOf(*outermost, false));
        return layer;
    }
    LayerInfo layer = layerOf(statement, false);
    layer.implicitSourceBinding = readsAsImplicit(statement, layer);
    return layer;
}

bool QBQueryComponentStringifier_SQL::writesFieldsBare(const SQLSelectStmtComponent& statement) const
{
    return readsAsImplicit(statement, layerOf(statement, false));
}

QBQueryComponentStringifier_SQL::LayerInfo
QBQueryComponentStringifier_SQL::layerOf(const SQLSelectStmtComponent& statement, bool seesOuterSources) const
{
    const SourceNode* root = statement.from.root.get();
    // A reading counts the items of FROM, so it finds the one item inside brackets too.
    const SourceNode* node = root;
    while (node && node->value && node->value->alias.empty() &&
           exactCast<SQLBracketedSourceNodeComponent>(node->value.get()) && !node->left != !node->right)
        node = node->left ? node->left.get() : node->right.get();
    const SQLAbstractSourceComponent* lone = node && !node->left && !node->right ? node->value.get() : nullptr;
    const bool bindsBareNames = lone && !seesOuterSources && !qualifiersOf(*lone).empty();
    return {
        .selectList = &statement.select.columns,
        .from = root,
        .loneSource = lone,
        .bareNameSource = bindsBareNames ? lone : nullptr,
    };
}

/// Whether a reading of the statement's text finds the style without qualifiers. It does where a column of the select
/// list that it binds to the lone source is bare, so a statement given that style has it only if one such is written.
bool QBQueryComponentStringifier_SQL::readsAsImplicit(const SQLSelectStmtComponent& statement,
                                                      const LayerInfo& layer) const
{
    const ColumnList& columns = statement.select.columns;
    if (!layer.bareNameSource)
        return false;
    // SQLite takes a bare name in double quotes for a string where no column has it, so it is read as a text; it tells
    // the style all the same.
    if (databaseInfo().dbType == DatabaseTypeSQLite && std::ranges::any_of(columns, isQuotedName))
        return true;
    // The star that stands for no column is bare in either style.
    if (columns.empty())
        return true;
    if (!statement.select.implicitSourceBinding)
        return false;
    return std::ranges::any_of(columns, [&](const auto& column) {
        const auto* field = exactCast<SQLFieldColumnComponent>(column.get());
        if (!field || field->aliasColumn || (field->isWildcard && !field->aggregate.empty()))
            return false;
        const SQLAbstractSourceComponent* source = field->source;
        return dropsQualifier(*field, source ? source : sourceOnReading(*field, layer, NamePlace::SelectList), layer);
    });
}

/// The source that a reading binds a field of no source to; null where it binds it to none.
const SQLAbstractSourceComponent* QBQueryComponentStringifier_SQL::sourceOnReading(const SQLFieldColumnComponent& field,
                                                                                   const LayerInfo& layer,
                                                                                   NamePlace place) const
{
    const SQLAbstractSourceComponent* source = layer.bareNameSource;
    if (field.source || field.aliasColumn || field.aliasColumn.expired() || !source || place == NamePlace::Other)
        return nullptr;
    // A field left by a removed item keeps its qualifier, which a reading binds to an item that it names.
    if (field.path.empty() ? field.source.expired() : !namesSource(field.path, *source))
        return nullptr;
    // A count of rows is of no source.
    if (field.isWildcard)
        return field.aggregate.empty() && place == NamePlace::SelectList ? source : nullptr;
    if (namesWholeRow(field.name, *source) ||
        (place == NamePlace::Key && namesResultColumn(field.name, *layer.selectList, databaseInfo().dbType)))
        return nullptr;
    return source;
}

/// Whether the qualifiers are the last names of those of the source, as the server compares them.
bool QBQueryComponentStringifier_SQL::namesSource(const NamePath& path, const SQLAbstractSourceComponent& source) const
{
    const NamePath names = qualifiersOf(source);
    const DatabaseType type = databaseInfo().dbType;
    return path.size() <= names.size() && std::equal(path.rbegin(), path.rend(), names.rbegin(),
                                                     [type](const std::string& name, const std::string& other) {
                                                         return namesSameSource(type, name, other);
                                                     });
}

/// Whether, in the style without qualifiers, the field of `source` is written bare; a reading then binds it back.
bool QBQueryComponentStringifier_SQL::dropsQualifier(const SQLFieldColumnComponent& field,
                                                     const SQLAbstractSourceComponent* source,
                                                     const LayerInfo& layer) const
{
    if (!source || source != layer.bareNameSource)
        return false;
    if (field.isWildcard)
        return takesBareStar(field, *layer.selectList, databaseInfo().dbType);
    // A reading takes SQLite's bare name in double quotes for a text, which only the server binds to the column.
    if (databaseInfo().dbType == DatabaseTypeSQLite && formatIdentifier(field.name).starts_with('"'))
        return false;
    // In `SELECT b AS a FROM t ORDER BY t.a`, a bare `a` would be the alias.
    return !namesWholeRow(field.name, *source) && !layer.namesSelectAlias(field.name);
}

bool QBQueryComponentStringifier_SQL::LayerInfo::namesSelectAlias(const std::string& name) const
{
    if (!aliasedList)
        return false;
    if (!selectAliases) {
        selectAliases.emplace();
        for (const auto& column : *aliasedList) {
            if (column && !column->alias.empty())
                selectAliases->insert(convertToUpperStdString(column->alias));
        }
    }
    return !selectAliases->empty() && selectAliases->contains(convertToUpperStdString(name));
}

/// In PostgreSQL the bare name of a source is its whole row.
bool QBQueryComponentStringifier_SQL::namesWholeRow(const std::string& name,
                                                    const SQLAbstractSourceComponent& source) const
{
    const DatabaseType type = databaseInfo().dbType;
    const NamePath names = qualifiersOf(source);
    return type == DatabaseTypePostgreSQL && !names.empty() && namesSameSource(type, names.back(), name);
}

void QBQueryComponentStringifier_SQL::writeQualifier(const SQLFieldColumnComponent& field, StringifyResult& out) const
{
    // A field of no source is written as a reading will bind it, so that it reads back in the style of the text.
    const SQLAbstractSourceComponent* read =
        field.source || !_layer ? nullptr : sourceOnReading(field, *_layer, _layer->place);
    const SQLAbstractSourceComponent* source = read ? read : field.source.get();
    if (_layer && _layer->implicitSourceBinding && dropsQualifier(field, source, *_layer))
        return;
    // A count of the rows of the lone item counts every row, and only some servers take a qualifier there.
    if (_layer && field.isWildcard && !field.aggregate.empty() && source && source == _layer->loneSource)
        return;
    const NamePath readPath = read ? readPathOf(*read) : NamePath();
    writeQualifierOf(source, read ? writtenFieldPath(readPath) : writtenPath(field), field.isWildcard, out);
}

void QBQueryComponentStringifier_SQL::writeQualifierOf(const SQLAbstractSourceComponent* source,
                                                       std::span<const std::string> path, bool isStar,
                                                       StringifyResult& out) const
{
    // A star keeps its own qualifier, since the bracket's would take in the other sources inside it.
    const SQLAbstractSourceComponent* hiding = isStar ? nullptr : hidingBracketOf(source);
    if (const SQLAbstractSourceComponent* named = hiding ? hiding : source; named && !named->alias.empty()) {
        out += formatIdentifier(named->alias);
        out += ".";
        return;
    }

    // SQLite takes no schema before a star.
    const bool dropsSchema = isStar && path.size() > 1 && databaseInfo().dbType == DatabaseTypeSQLite && _layer &&
                             isNamedAlone(source, _layer->from);
    writePath(dropsSchema ? path.last(1) : path, out);
}

/// The outermost bracket with an alias that holds the source but not the text being written, which can name the source
/// only by that alias.
const SQLAbstractSourceComponent*
QBQueryComponentStringifier_SQL::hidingBracketOf(const SQLAbstractSourceComponent* source) const
{
    if (!_layer || !source)
        return nullptr;
    const auto& brackets = _layer->hidingBrackets;
    const SQLAbstractSourceComponent* hiding = nullptr;
    for (auto found = brackets.find(source); found != brackets.end(); found = brackets.find(found->second)) {
        if (std::ranges::count(_layer->openBrackets, found->second) > 0)
            break;
        hiding = found->second;
    }
    return hiding;
}

void QBQueryComponentStringifier_SQL::writeStarOfNoColumn(StringifyResult& out) const
{
    // A reading binds the star to the lone source, and a bare one would tell the style without qualifiers.
    if (_layer && !_layer->implicitSourceBinding && _layer->bareNameSource) {
        const NamePath path = readPathOf(*_layer->bareNameSource);
        writeQualifierOf(_layer->bareNameSource, writtenFieldPath(path), true, out);
    }
    out += "*";
}

} // namespace QB
