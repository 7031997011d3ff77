#include "core/tools/SubqueryFields.h"

#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceChain.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace QB::Tools {

namespace {

/// Gathers the names that a subquery offers, and the paths of the tables whose fields it would need for the rest.
class FieldCollector {
public:
    std::vector<std::string> names;
    std::set<NamePath> missingTables;
    std::vector<std::string> unnamedTexts; ///< of the typed columns without an alias, which the server names itself
    bool hasUntoldNames = false;           ///< another column that the server names so, or a source without fields
    bool joinsByName = false;              ///< a join merges the columns of one name of its sides

    bool hasUnknownNames() const { return hasUntoldNames || !unnamedTexts.empty(); }

    FieldCollector(const QBEngine* engine, const SQLSubquerySourceComponent* subquery) : _engine(engine)
    {
        addSource(subquery);
    }

    /// The names of one column of the statement, each as often as the server gives it.
    FieldCollector(const QBEngine* engine, SQLSelectStmtComponent& statement, const SQLAbstractColumnComponent& column)
        : _engine(engine), _keepsRepeats(true)
    {
        const auto* field = exactCast<SQLFieldColumnComponent>(&column);
        if (field && field->isWildcard && field->aggregate.empty())
            addStar(*field, statement.from.root);
        else if (column.alias.empty() && (!field || !field->aggregate.empty()))
            addUnnamed(column);
        else
            addName(field && field->alias.empty() ? field->name : column.alias);
    }

private:
    void addStatement(SQLSelectStmtComponent& statement)
    {
        std::vector<const SQLFieldColumnComponent*> stars;
        for (const auto& column : statement.select.columns) {
            const auto* field = exactCast<SQLFieldColumnComponent>(column.get());
            if (field && field->isWildcard && field->aggregate.empty())
                stars.push_back(field);
            else if (column->alias.empty() && (!field || !field->aggregate.empty()))
                addUnnamed(*column);
            else
                addName(field && field->alias.empty() ? field->name : column->alias);
        }
        if (statement.select.columns.empty())
            addTree(statement.from.root.get());
        for (const SQLFieldColumnComponent* star : stars)
            addStar(*star, statement.from.root);
    }

    void addStar(const SQLFieldColumnComponent& star, SourceSlot& from)
    {
        if (!star.source && star.path.empty())
            return addTree(from.get());
        const DatabaseType type = _engine ? _engine->databaseType() : DatabaseTypeNone;
        const SQLAbstractSourceComponent* item = Detail::SourceScopes(from.get(), type).itemOf(star);
        if (const SourceNode* node = nodeOfSource(from, item))
            addTree(node);
        else
            addTable(Identifier::findTargetIdentifierCandidate(star.path, _engine));
    }

    void addTree(const SourceNode* root)
    {
        if (_keepsRepeats)
            return addJoinedTree(root);
        // Joins and brackets give no columns of their own.
        for (const SQLAbstractSourceComponent* source : flattenSourceNodeTree(root)) {
            if (!exactCast<SQLJoinSourceNodeComponent>(source) && !exactCast<SQLBracketedSourceNodeComponent>(source))
                addSource(source);
        }
    }

    /// The columns of each item, where a join that matches columns by name shows each of those once, before the
    /// others of its two sides.
    void addJoinedTree(const SourceNode* root)
    {
        std::vector<std::vector<std::string>> sides;
        Detail::walkSourceTree(root, [&](Detail::WalkStep step, const SourceNode& node) {
            const SQLJoinSourceNodeComponent* join = joinAt(&node);
            if (step != Detail::WalkStep::Leave || Detail::isBracket(&node))
                return;
            if (!join) {
                std::vector<std::string> before = std::exchange(names, {});
                addSource(node.value.get());
                sides.push_back(std::exchange(names, std::move(before)));
            } else if (sides.size() >= 2 && node.left && node.left->value && node.right && node.right->value) {
                std::vector<std::string> right = std::move(sides.back());
                sides.pop_back();
                joinSides(*join, sides.back(), std::move(right));
            } else {
                hasUntoldNames = true;
            }
        });
        for (std::vector<std::string>& side : sides)
            std::ranges::move(side, std::back_inserter(names));
    }

    /// Appends the right side's names to the left side's, as the join shows them.
    void joinSides(const SQLJoinSourceNodeComponent& join, std::vector<std::string>& left,
                   std::vector<std::string> right)
    {
        if (!Detail::matchesByName(join)) {
            std::ranges::move(right, std::back_inserter(left));
            return;
        }
        joinsByName = true;
        const DatabaseType type = _engine ? _engine->databaseType() : DatabaseTypeNone;
        const auto isIn = [type](const std::vector<std::string>& list) {
            return [&list, type](const std::string& name) {
                return std::ranges::any_of(
                    list, [&](const std::string& other) { return namesSameColumn(type, name, other); });
            };
        };
        std::vector<std::string> matched;
        if (join.isNatural()) {
            std::ranges::copy_if(left, std::back_inserter(matched), isIn(right));
        } else {
            for (const std::string& item : TextNames::readListItems(join.usingList(), type)) {
                const TextNames::TextReading reading = TextNames::readNames(item, type);
                if (reading.runs.size() != 1 || reading.runs.front().parts.size() != 1 ||
                    reading.runs.front().parts.front().length != item.size())
                    hasUntoldNames = true;
                else
                    matched.push_back(reading.runs.front().parts.front().name);
            }
        }
        std::erase_if(left, isIn(matched));
        std::erase_if(right, isIn(matched));
        left.insert(left.begin(), matched.begin(), matched.end());
        std::ranges::move(right, std::back_inserter(left));
    }

    void addSource(const SQLAbstractSourceComponent* source)
    {
        const auto* subquery = exactCast<SQLSubquerySourceComponent>(source);
        if (subquery && subquery->statement)
            addStatement(*subquery->statement);
        else
            addTable(Identifier::findTargetIdentifierCandidate(source, _engine, true));
    }

    void addTable(const Identifier::CandidateLookup& table)
    {
        if (table.path.empty()) {
            hasUntoldNames = true;
            return;
        }
        if (!table.candidate || table.candidate->children.empty()) {
            missingTables.insert(table.path);
            return;
        }
        for (const QBIdentifierCandidate* child : table.candidate->children) {
            if (child->type == IdentifierTypeField)
                addName(child->name);
        }
    }

    void addUnnamed(const SQLAbstractColumnComponent& column)
    {
        const auto* field = exactCast<SQLFieldColumnComponent>(&column);
        if (const auto* free = exactCast<SQLAnyExpressionColumnComponent>(&column))
            unnamedTexts.push_back(free->expression);
        // The server names an aggregate after its call, as it would a typed one: never after a column.
        else if (field && !field->aggregate.empty())
            unnamedTexts.push_back(field->aggregate + "(" + (field->isWildcard ? "*" : field->name) + ")");
        else
            hasUntoldNames = true;
    }

    void addName(const std::string& name)
    {
        if (!name.empty() && (_seen.insert(name).second || _keepsRepeats))
            names.push_back(name);
    }

    const QBEngine* _engine;
    bool _keepsRepeats = false;
    std::unordered_set<std::string> _seen;
};

using SubqueryRef = WeakRef<const SQLSubquerySourceComponent>;

void fetchMissingTables(QBEngine* engine, const SubqueryRef& subquery)
{
    std::unique_lock lock(engine->queryComponentAccessMutex());
    const std::set<NamePath> tables = FieldCollector(engine, subquery).missingTables;
    lock.unlock();

    if (!tables.empty() && engine->hasIdentifierCandidateChildrenUpdater())
        engine->fetchMissingIdentifierCandidateChildren(tables);
}

} // namespace

std::vector<std::string> obtainSubqueryFieldList(const QBEngine* engine, const SQLSubquerySourceComponent* subquery)
{
    return FieldCollector(engine, subquery).names;
}

std::optional<std::vector<std::string>> obtainKnownSubqueryFieldList(const QBEngine* engine,
                                                                     const SQLSubquerySourceComponent* subquery)
{
    FieldCollector collector(engine, subquery);
    if (!subquery || !subquery->statement || collector.hasUnknownNames() || !collector.missingTables.empty())
        return std::nullopt;
    return std::move(collector.names);
}

namespace {

/// Whether the text is the run alone, perhaps in brackets.
bool isLoneName(std::string_view text, const TextNames::NameRun& run)
{
    const std::size_t begin = run.parts.front().offset;
    const std::size_t end = run.parts.back().offset + run.parts.back().length;
    const auto isFiller = [](char c) { return c == '(' || c == ')' || String::isSpace(c); };
    return !run.isCall && !run.endsInStar && std::all_of(text.begin(), text.begin() + begin, isFiller) &&
           std::all_of(text.begin() + end, text.end(), isFiller);
}

/// Whether the server may name a typed column without an alias so: after its text, or after the name that it is.
/// PostgreSQL names one after a function that it calls, a type that it is cast to, or a word that it begins with, such
/// as CASE.
bool mayBeNamed(const std::string& text, DatabaseType type, const std::function<bool(const std::string&)>& isName)
{
    const std::string_view trimmed = String::trimmed(text);
    if (isName(std::string(trimmed)))
        return true;
    const TextNames::TextReading reading = TextNames::readNames(text, type);
    if (reading.runs.size() == 1 && !reading.runs.front().parts.empty() && isLoneName(text, reading.runs.front()) &&
        isName(reading.runs.front().parts.back().name))
        return true;
    if (type != DatabaseTypePostgreSQL)
        return false;
    const std::string upper = String::convertToUpperStdString(trimmed);
    const std::size_t begin = std::min(upper.find_first_not_of("( \t\r\n"), upper.size());
    std::string firstWord = upper.substr(begin, upper.find_first_of(" \t\r\n([", begin) - begin);
    for (char& c : firstWord)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return upper.find("::") != std::string::npos || upper.find("CAST") != std::string::npos || isName(firstWord);
}

/// Calls `visit` with the names of each column of the select list, and the component that stands for the column: the
/// statement for the star of an empty list. A column whose names are not all known gives those that are, each at least
/// as often as the server gives it, unless a join by names may merge them with names that are not known.
template <class Visit>
void visitColumnNames(const QBEngine* engine, SQLSelectStmtComponent& statement, Visit visit)
{
    const auto check = [&](const SQLAbstractColumnComponent& column, const AbstractQueryComponent& component) {
        FieldCollector collector(engine, statement, column);
        if ((!collector.hasUnknownNames() && collector.missingTables.empty()) || !collector.joinsByName)
            visit(collector.names, component);
    };
    for (const auto& column : statement.select.columns) {
        if (column)
            check(*column, *column);
    }
    if (statement.select.columns.empty()) {
        SQLFieldColumnComponent star;
        star.isWildcard = true;
        check(star, statement);
    }
}

} // namespace

std::vector<const AbstractQueryComponent*> obtainColumnsOfTakenNames(const QBEngine* engine,
                                                                     SQLSelectStmtComponent& statement)
{
    std::vector<const AbstractQueryComponent*> columns;
    std::unordered_set<std::string> taken;
    visitColumnNames(engine, statement,
                     [&](const std::vector<std::string>& names, const AbstractQueryComponent& column) {
                         bool isTaken = false;
                         for (const std::string& name : names)
                             isTaken = !taken.insert(String::convertToUpperStdString(name)).second || isTaken;
                         if (isTaken)
                             columns.push_back(&column);
                     });
    return columns;
}

bool givesNameTwice(const QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                    const std::function<bool(const std::string&)>& isName)
{
    int count = 0;
    if (subquery && subquery->statement) {
        visitColumnNames(engine, *subquery->statement, [&](const std::vector<std::string>& names, const auto&) {
            count += static_cast<int>(std::ranges::count_if(names, isName));
        });
    }
    return count > 1;
}

std::optional<bool> givesName(const QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                              const std::function<bool(const std::string&)>& isName)
{
    if (!subquery || !subquery->statement)
        return std::nullopt;
    const FieldCollector collector(engine, subquery);
    if (std::ranges::any_of(collector.names, isName))
        return true;
    const DatabaseType type = engine ? engine->databaseType() : DatabaseTypeNone;
    if (collector.hasUntoldNames || !collector.missingTables.empty() ||
        std::ranges::any_of(collector.unnamedTexts,
                            [&](const std::string& text) { return mayBeNamed(text, type, isName); }))
        return std::nullopt;
    return false;
}

void obtainAndFetchSubqueryFieldList(QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                                     SubqueryFieldListCallback callback)
{
    const SubqueryRef target = subquery;
    // The names are read at the last moment, so they are those of the subquery as the user has left it.
    Callback::Job answer = [engine, target, callback = std::move(callback)] {
        if (target && callback)
            callback(target, obtainSubqueryFieldList(engine, target));
    };
    engine->runInBackground([engine, target, answer = std::move(answer)] {
        // One table that cannot be read must not leave the caller waiting for the other names.
        std::exception_ptr failure;
        try {
            fetchMissingTables(engine, target);
        } catch (...) {
            failure = std::current_exception();
        }
        engine->runOnMainThread(answer);
        if (failure)
            std::rethrow_exception(failure);
    });
}

} // namespace QB::Tools
