/*
 * Turns a SQL text into entries of a place, a context and a text, so that two spellings of one
 * meaning can read alike. `intentOf` parses the text in an engine of its own and hands the
 * statement to `Reader`, which gathers the FROM items into a `Scope`, adds the select list's
 * outputs, and then reads the other clauses, binding names through `bind`. Condition chains pass
 * through `grouped`, `simplified` and `textOf`, and subqueries of FROM take the whole path again
 * under a longer prefix. A scope points into the engine's statement, so the engine must outlive
 * the reading.
 */
#include "system/Intent.h"

#include "core/base/Callback.h"
#include "core/base/Strings.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/model/DisplayTexts.h"
#include "core/model/SourceTree.h"
#include "core/tools/NameBinding.h"
#include "core/tools/Searches.h"
#include "support/Query.h"
#include "system/Meaning.h"

#include <algorithm>
#include <map>
#include <optional>

namespace QB::Testing {

namespace {

using Tools::NameBinding::Place;

std::string lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// A name as the server takes it, written as the host writes it. PostgreSQL and Oracle tell apart by their letter case
/// the names that quotes keep, and fold the others; the other servers here do not, as the shop's tables and names go.
std::string canonicalName(const QBEngine& engine, const std::string& name)
{
    const DatabaseType type = engine.databaseType();
    if (type != DatabaseTypePostgreSQL && type != DatabaseTypeOracle)
        return lower(name);
    // Whether the formatter puts quotes around the name decides: a name it gives back as
    // `"Orders"` stays `Orders`, while one left bare becomes `orders` in PostgreSQL or `ORDERS` in
    // Oracle. The length test keeps a lone quote mark from counting as both ends.
    const std::string written = Callback::formatIdentifier(name, type, engine.databaseInfo().dbVersion);
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
        return name;
    return type == DatabaseTypeOracle ? Tools::String::convertToUpperStdString(written) : lower(written);
}

/// An item by what it is and what the clause calls it, which a rename changes everywhere at once.
std::string idOf(const QBEngine& engine, const std::string& kind, const std::string& called)
{
    return kind + (called.empty() ? "" : " " + canonicalName(engine, called));
}

/// What the names of one statement can bind to.
struct Scope {
    struct Item {
        const SQLAbstractSourceComponent* source;
        std::string id;
        std::string called; ///< its alias, or the table's name
        std::string schema;
        std::vector<std::string> columns;
        bool isKnown = true; ///< false for a table that the host does not list: it may have any column
    };
    struct Output {
        std::string alias;
        std::string form;
    };

    DatabaseType type;
    std::vector<Item> items;
    std::vector<Output> outputs; ///< in the order of the select list
    /// The columns of the result in their order, a star's one by one; none from a star of columns not known.
    std::vector<std::optional<std::string>> positions;
};

class Reader {
public:
    Reader(const QBEngine& engine, const Catalog& catalog) : _engine(engine), _catalog(catalog) {}

    // Adds the entries of one statement and then of the subqueries in its FROM. `prefix` says
    // where the statement stands: it is empty at the top and `subquery s > ` within a subquery
    // called `s`.
    void readStatement(const SQLSelectStmtComponent& statement, const std::string& prefix)
    {
        Scope scope = scopeOf(statement);
        // The select list first, since the other clauses may name its outputs.
        std::string order;
        const auto addColumn = [&](const std::string& form, const std::string& alias) {
            scope.outputs.push_back({alias, form});
            add(prefix + "SELECT", "", form + (alias.empty() ? "" : " AS " + alias));
            order += (order.empty() ? "" : ", ") + form;
            // A star is known by its form, the item's id and `.*`; a plain field cannot match, as
            // its form is in brackets. A star over `id` and `total` takes two positions, but over
            // an item without known columns it takes one empty position, which leaves that number
            // and those after it unresolved.
            const auto star = std::ranges::find_if(
                scope.items, [&](const Scope::Item& item) { return alias.empty() && form == item.id + ".*"; });
            if (star == scope.items.end()) {
                scope.positions.emplace_back(form);
            } else if (star->columns.empty()) {
                scope.positions.emplace_back();
            } else {
                for (const std::string& column : star->columns)
                    scope.positions.emplace_back('[' + star->id + '.' + canonical(column) + ']');
            }
        };
        // A bare star, and an empty list, are the star of each item in turn.
        const auto addStars = [&] {
            for (const Scope::Item& item : scope.items)
                addColumn(item.id + ".*", "");
            if (scope.items.empty())
                addColumn("*", "");
        };
        for (const auto& column : statement.select.columns) {
            // With `inSelectList` true, `bind` passes over the outputs, so one column cannot name
            // another's alias and the place given has no effect.
            const std::string form = column ? formOf(*column, scope, Place::On, true) : "nothing";
            if (form == "*")
                addStars();
            else
                addColumn(form, column ? column->alias : "");
        }
        if (statement.select.columns.empty())
            addStars();
        // The entries of single columns carry no position, so it is here that a swap of two shows.
        add(prefix + "SELECT", "order", order);
        if (!statement.select.modifier.empty())
            add(prefix + "SELECT", "modifier", Tools::String::convertToUpperStdString(statement.select.modifier));

        for (const Scope::Item& item : scope.items)
            add(prefix + "FROM", "", item.id);
        readJoins(statement, scope, prefix);
        readChain(statement.where.conditions.get(), scope, Place::Where, prefix + "WHERE");
        readChain(statement.having.conditions.get(), scope, Place::Having, prefix + "HAVING");
        for (const auto& key : statement.groupBy.columns)
            add(prefix + "GROUP BY", "", key ? keyForm(*key, scope, TopLevelQueryComponentElementGroupBy) : "nothing");
        // Keys of ORDER BY are numbered from `#0`, because their order counts; those of GROUP BY
        // go without a number. A key without DESC reads the same whether or not it says ASC.
        int place = 0;
        for (const auto& key : statement.orderBy.columns) {
            const std::string direction = !key ? "" : key->orderDirection() == OrderDirectionDescending ? " DESC" : "";
            add(prefix + "ORDER BY", '#' + std::to_string(place++),
                (key ? keyForm(*key, scope, TopLevelQueryComponentElementOrderBy) : "nothing") + direction);
        }
        if (statement.limit.rowCount != ELEMSQLLimitExpr::Absent || statement.limit.offset != ELEMSQLLimitExpr::Absent)
            add(prefix + "LIMIT", "",
                std::to_string(statement.limit.rowCount) + " offset " + std::to_string(statement.limit.offset));

        // Subqueries come last, each with a scope of its own, so its names do not bind to items or
        // outputs of the statement around it.
        for (const Scope::Item& item : scope.items) {
            const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(item.source);
            if (subquery && subquery->statement)
                readStatement(*subquery->statement, prefix + item.id + " > ");
        }
    }

    std::vector<IntentEntry> entries;

private:
    std::string canonical(const std::string& name) const { return canonicalName(_engine, name); }

    bool isSameName(const std::string& a, const std::string& b) const { return canonical(a) == canonical(b); }

    std::string idOf(const std::string& kind, const std::string& called) const
    {
        return Testing::idOf(_engine, kind, called);
    }

    void add(std::string place, std::string context, std::string text)
    {
        entries.push_back({std::move(place), std::move(context), std::move(text)});
    }

    Scope scopeOf(const SQLSelectStmtComponent& statement) const
    {
        Scope scope{_engine.databaseType(), {}, {}};
        std::map<std::string, int> counts;
        for (const SQLAbstractSourceComponent* source : flattenSourceNodeTree(statement.from.root.get())) {
            Scope::Item item{source, "", aliasInClause(*source), "", {}};
            if (const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(source)) {
                item.schema = table->schemaName(_engine.currentSchema());
                item.id = lower(item.schema) + '.' + canonical(table->name);
                // Without an alias a table is called by its name, so `orders.id` finds it; with
                // the alias `o`, just `o.id` does.
                if (item.called.empty())
                    item.called = table->name;
                const Catalog::Table* listed = tableOf(item.schema, table->name);
                item.isKnown = listed != nullptr;
                if (listed)
                    item.columns = listed->fields;
            } else if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(source)) {
                item.id = "subquery";
                if (subquery->statement)
                    item.columns = outputNames(*subquery->statement);
            } else if (dynamic_cast<const SQLAnyExpressionSourceComponent*>(source)) {
                // `isKnown` stays true although there are no columns, so a bare name is not put
                // down to an expression; one qualified by its alias is.
                item.id = "expression";
            } else {
                continue;
            }
            item.id = idOf(item.id, aliasInClause(*source));
            // Items that would share an id are told apart by count, so that a star finds its own
            // item: a second `shop.orders` without an alias becomes `shop.orders#1`, a third
            // `shop.orders#2`.
            if (const int count = counts[item.id]++; count > 0)
                item.id += '#' + std::to_string(count);
            scope.items.push_back(std::move(item));
        }
        return scope;
    }

    /// The table as the server finds it by its name, which PostgreSQL and Oracle compare letter for letter.
    const Catalog::Table* tableOf(const std::string& schema, const std::string& name) const
    {
        const auto found = std::ranges::find_if(_catalog.tables, [&](const Catalog::Table& table) {
            return Tools::String::equalsIgnoringCase(table.schema, schema) && isSameName(table.name, name);
        });
        return found == _catalog.tables.end() ? nullptr : &*found;
    }

    // Gives the names that the outer statement can use. `SELECT id, total AS sum, COUNT(*)` gives
    // `id` and `sum`, as a call without an alias has no name here. A star gives the columns of its
    // items, and an empty list counts as a star.
    std::vector<std::string> outputNames(const SQLSelectStmtComponent& statement) const
    {
        std::vector<std::string> names;
        const auto addAllOf = [&](const Scope& scope, const std::string& qualifier) {
            for (const Scope::Item& item : scope.items) {
                if (qualifier.empty() || isSameName(item.called, qualifier))
                    names.insert(names.end(), item.columns.begin(), item.columns.end());
            }
        };
        if (statement.select.columns.empty())
            addAllOf(scopeOf(statement), "");
        for (const auto& column : statement.select.columns) {
            const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column.get());
            if (column && !column->alias.empty())
                names.push_back(column->alias);
            else if (field && field->isWildcard && field->aggregate.empty())
                addAllOf(scopeOf(statement), field->path.empty() ? "" : field->path.back());
            else if (field && field->aggregate.empty())
                names.push_back(field->name);
        }
        return names;
    }

    /// Only the columns that the host has listed are known; a star over one item counts as all of them.
    std::string bind(const Scope& scope, const std::vector<std::string>& parts, Place place, bool inSelectList) const
    {
        // The last part is the column and those before it the qualifier. The answer is an item's
        // id with the column, an output's form, or the name after `unknown` or `ambiguous`, so a
        // name that cannot be bound still gives text to compare.
        const std::string& name = parts.back();
        if (parts.size() > 1) {
            std::vector<const Scope::Item*> found;
            for (const Scope::Item& item : scope.items) {
                // The parts count from the end: in `shop.orders.id` the item is `orders` and the
                // schema `shop`. With two parts there is no schema to check, so equal names from
                // two schemas are ambiguous.
                const bool schemaMatches = parts.size() < 3 || isSameName(parts[parts.size() - 3], item.schema);
                if (schemaMatches && isSameName(item.called, parts[parts.size() - 2]))
                    found.push_back(&item);
            }
            std::string qualifier;
            for (std::size_t part = 0; part + 1 < parts.size(); ++part)
                qualifier += parts[part] + '.';
            if (found.size() != 1)
                return (found.empty() ? "unknown " : "ambiguous ") + qualifier + name;
            // A table that the host lists has the columns listed, and no other: the server refuses any other name,
            // whether the text calls it by the table or bare.
            const Scope::Item& item = *found.front();
            const bool isListedTable = item.isKnown && dynamic_cast<const SQLIdentifierSourceComponent*>(item.source);
            if (isListedTable && name != "*" &&
                std::ranges::none_of(item.columns, [&](const auto& column) { return isSameName(column, name); }))
                return "unknown " + name;
            return item.id + '.' + canonical(name);
        }
        std::vector<const Scope::Item*> columns;
        for (const Scope::Item& item : scope.items) {
            if (std::ranges::any_of(item.columns, [&](const auto& column) { return isSameName(column, name); }))
                columns.push_back(&item);
        }
        std::vector<const Scope::Output*> outputs;
        for (const Scope::Output& output : scope.outputs) {
            if (!output.alias.empty() && isSameName(output.alias, name))
                outputs.push_back(&output);
        }
        // An alias goes before the columns where `bindsToAlias` says so for this server and
        // clause; it is told whether a column has the name too, as the two then compete.
        if (!inSelectList && !outputs.empty() &&
            Tools::NameBinding::bindsToAlias(scope.type, place, !columns.empty())) {
            const Tools::NameBinding::TwoOutputs two = Tools::NameBinding::ruleOf(scope.type, place).twoAliases;
            if (outputs.size() > 1 && two == Tools::NameBinding::TwoOutputs::Refused)
                return "ambiguous output " + name;
            // The output's form is given and not its alias, so `ORDER BY n` over `total AS n`
            // reads `output ([shop.orders.total])`, and still does once `n` is renamed in both
            // places.
            return "output (" + (two == Tools::NameBinding::TwoOutputs::Last ? outputs.back() : outputs.front())->form +
                   ")";
        }
        // Where no listed item has the name, a table that the host does not list is the one that may.
        std::vector<const Scope::Item*> unknown;
        for (const Scope::Item& item : scope.items) {
            if (!item.isKnown)
                unknown.push_back(&item);
        }
        if (columns.empty() && unknown.size() == 1)
            return unknown.front()->id + '.' + canonical(name);
        if (columns.size() == 1)
            return columns.front()->id + '.' + canonical(name);
        return (columns.empty() ? "unknown " : "ambiguous ") + name;
    }

    // Copies an expression's text with names replaced by what they bind to, so `total * 2` becomes
    // `[shop.orders.total] * 2`. `last` marks where the copying has got to, and what lies between
    // names is kept until `folded` goes over the whole.
    std::string textForm(const std::string& text, const Scope& scope, Place place, bool inSelectList,
                         bool standsAlone) const
    {
        const TextNames::TextReading reading = TextNames::readNames(text, scope.type);
        std::string form;
        std::size_t last = 0;
        for (const TextNames::NameRun& run : reading.runs) {
            // These runs stay in the text as they are written: names of functions, parts after a
            // dot and names inside a subquery are not bound in this scope.
            if (run.parts.empty() || run.isCall || run.afterDot || run.inSubquery)
                continue;
            std::vector<std::string> parts;
            for (const auto& part : run.parts)
                parts.push_back(part.name);
            const std::size_t start = run.parts.front().offset;
            const std::size_t end = run.parts.back().offset + run.parts.back().length;
            // A run that overlaps the one before or ends past the text is left as written, which
            // keeps the `substr` below in range.
            if (start < last || end > text.size())
                continue;
            // A name that is the whole key can follow another rule than the same name inside an
            // expression, as in `ORDER BY n` and `ORDER BY n + 1`. Both the run and the caller
            // must say that it stands alone.
            const Place at =
                place == Place::GroupByInExpression || place == Place::OrderByInExpression
                    ? (run.standsAlone && standsAlone
                           ? (place == Place::GroupByInExpression ? Place::GroupByAlone : Place::OrderByAlone)
                           : place)
                    : place;
            form += text.substr(last, start - last);
            if (run.endsInStar)
                parts.push_back("*");
            form += '[' + bind(scope, parts, at, inSelectList) + ']';
            last = end;
        }
        form += text.substr(std::min(last, text.size()));
        return folded(form);
    }

    std::string formOf(const SQLAbstractColumnComponent& column, const Scope& scope, Place place,
                       bool inSelectList) const
    {
        if (const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(&column)) {
            std::vector<std::string> parts = field->path;
            std::string form;
            // A bare star stays `*`, which `readStatement` spreads over the items or an aggregate
            // wraps, as in `COUNT(*)`. A field gets brackets: `SUM(o.total)` over orders called
            // `o` reads `SUM([shop.orders o.total])`.
            if (field->isWildcard) {
                if (!parts.empty())
                    parts.push_back("*");
                form = parts.empty() ? "*" : bind(scope, parts, place, inSelectList);
            } else {
                parts.push_back(field->name);
                form = '[' + bind(scope, parts, place, inSelectList) + ']';
            }
            return field->aggregate.empty()
                       ? form
                       : Tools::String::convertToUpperStdString(field->aggregate) + '(' + form + ')';
        }
        if (const auto* expression = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&column))
            return textForm(expression->expression, scope, place, inSelectList, false);
        return "?";
    }

    /// A key of GROUP BY or ORDER BY: a number counts to a column of the select list.
    std::string keyForm(const SQLAbstractColumnComponent& key, const Scope& scope,
                        TopLevelQueryComponentElementEnum element) const
    {
        if (const auto* expression = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&key)) {
            const std::string text = folded(expression->expression);
            if (!text.empty() &&
                std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
                // A star gives its columns one by one, so a number counts through them.
                const std::size_t number = std::stoul(text.substr(0, 6));
                const auto& positions = scope.positions;
                // Each position up to the number must be known, since a star of unknown width
                // shifts all that follow. For `SELECT *, total * 2` over a table with `id` and
                // `total`, `ORDER BY 3` gives the form of `total * 2`, just as an alias of it
                // would; 0 reads `column 0`, and a number past the end likewise.
                const bool isKnown = number >= 1 && number <= positions.size() &&
                                     std::all_of(positions.begin(), positions.begin() + number,
                                                 [](const auto& position) { return position.has_value(); });
                return isKnown ? "output (" + *positions[number - 1] + ")" : "column " + text;
            }
            return textForm(expression->expression, scope, Tools::NameBinding::placeOf(element, false), false, true);
        }
        return formOf(key, scope, Tools::NameBinding::placeOf(element, true), false);
    }

    std::string operandForm(const SQLConditionValueComponent* operand, const Scope& scope, Place place) const
    {
        if (!operand)
            return "nothing";
        // Values are listed in their order, so `1` and `5` read `1, 5` and not the same as `5, 1`.
        // A missing operand and a missing value both read `nothing`, while an operand without
        // values reads as empty text.
        std::string form;
        for (const auto& value : operand->values)
            form += (form.empty() ? "" : ", ") + (value ? formOf(*value, scope, place, false) : "nothing");
        return form;
    }

    // An empty `leaf` is what marks a group. A node with neither leaf nor children says nothing,
    // and `simplified` drops it from its parent.
    struct Node {
        bool isNegated = false;
        std::string leaf;           ///< empty for a group
        bool isOr = false;          ///< of a group
        std::vector<Node> children; ///< of a group
    };

    /// AND binds more tightly than OR: the chain is split at each OR into runs of ANDs.
    Node grouped(const SQLAbstractConditionComponent* first, const Scope& scope, Place place) const
    {
        // `all` gathers the present run of ANDs and `any` the finished runs: `a AND b OR c` gives
        // the runs `a, b` and `c`, and after `simplified` reads `ANY {ALL {a; b; }; c; }`.
        Node any{false, "", true, {}};
        Node all{false, "", false, {}};
        for (const SQLAbstractConditionComponent* condition = first; condition; condition = condition->next.get()) {
            if (condition != first && condition->logicOp == LogicOpOr) {
                any.children.push_back(std::move(all));
                all = Node{false, "", false, {}};
            }
            Node node;
            if (const auto* bracket = dynamic_cast<const SQLBracketedConditionComponent*>(condition))
                node = grouped(bracket->conditions.get(), scope, place);
            else if (const auto* compare = dynamic_cast<const SQLCompareConditionComponent*>(condition))
                node.leaf = operandForm(compare->left.get(), scope, place) + ' ' +
                            Tools::obtainCompareOperatorText(compare->compareOp) + ' ' +
                            operandForm(compare->right.get(), scope, place);
            else if (const auto* value = dynamic_cast<const SQLConditionValueComponent*>(condition))
                node.leaf = operandForm(value, scope, place);
            else
                node.leaf = "?";
            // The toggle cancels a double NOT: `NOT (NOT a)` comes out of the bracket negated and
            // is turned back to `a`.
            node.isNegated ^= condition->isNegated;
            all.children.push_back(std::move(node));
        }
        any.children.push_back(std::move(all));
        return simplified(std::move(any));
    }

    /// One child stands for its group, and a group inside one of its kind merges into it.
    static Node simplified(Node node)
    {
        // Children are simplified before they are compared with their parent, so a bracket that
        // shrinks to one condition or to another kind of group is judged by what is left of it.
        if (node.leaf.empty()) {
            std::vector<Node> children;
            for (Node& child : node.children) {
                Node simple = simplified(std::move(child));
                if (simple.leaf.empty() && simple.children.empty())
                    continue;
                // `a AND (b AND c)` becomes one group of three. A negated group must stay whole,
                // since its NOT applies to the group and not to each part.
                if (simple.leaf.empty() && !simple.isNegated && simple.isOr == node.isOr)
                    std::ranges::move(simple.children, std::back_inserter(children));
                else
                    children.push_back(std::move(simple));
            }
            node.children = std::move(children);
            // The group's own NOT passes to the child that replaces it, and two of them cancel
            // out.
            if (node.children.size() == 1) {
                Node only = std::move(node.children.front());
                only.isNegated ^= node.isNegated;
                return only;
            }
        }
        return node;
    }

    static std::string textOf(const Node& node)
    {
        std::string text = node.isNegated ? "NOT " : "";
        if (!node.leaf.empty())
            return text + node.leaf;
        std::vector<std::string> children;
        for (const Node& child : node.children)
            children.push_back(textOf(child));
        // Sorting makes `a AND b` and `b AND a` read the same, `ALL {a; b; }`.
        std::ranges::sort(children);
        text += node.isOr ? "ANY {" : "ALL {";
        for (const std::string& child : children)
            text += child + "; ";
        return text + '}';
    }

    // The context of a leaf is the path of groups down to it: for `a AND (b OR c)`, `a` gets `ALL`
    // and `b` gets `ALL > ANY`. A condition that stands alone gets an empty one.
    void addLeaves(const Node& node, const std::string& place, const std::string& path)
    {
        if (!node.leaf.empty())
            return add(place, path, (node.isNegated ? "NOT " : "") + node.leaf);
        const std::string inner =
            path + (path.empty() ? "" : " > ") + (node.isNegated ? "NOT " : "") + (node.isOr ? "ANY" : "ALL");
        for (const Node& child : node.children)
            addLeaves(child, place, inner);
    }

    void readChain(const SQLAbstractConditionComponent* first, const Scope& scope, Place at, const std::string& place)
    {
        if (!first)
            return;
        const Node tree = grouped(first, scope, at);
        addLeaves(tree, place, "");
        // The leaves alone cannot tell `(a OR b) AND (c OR d)` from `(a OR c) AND (b OR d)`, as
        // all four lie under `ALL > ANY` in both; this entry can.
        add(place, "grouping", textOf(tree));
    }

    static std::string typeOf(const SQLJoinSourceNodeComponent& join)
    {
        std::string text =
            join.joinType == JoinTypeCustom ? folded(join.operatorText) : std::string(joinKeyword(join.joinType));
        text = Tools::String::convertToUpperStdString(text);
        for (const auto& [spelling, meaning] : {std::pair{"INNER JOIN", "JOIN"},
                                                {"LEFT OUTER JOIN", "LEFT JOIN"},
                                                {"RIGHT OUTER JOIN", "RIGHT JOIN"},
                                                {"FULL JOIN", "FULL OUTER JOIN"}}) {
            if (text == spelling)
                text = meaning;
        }
        return text.empty() ? "nothing" : text;
    }

    /// Each join is known by the first item on its right.
    void readJoins(const SQLSelectStmtComponent& statement, const Scope& scope, const std::string& prefix)
    {
        // Walks the tree with a stack of its own: a join comes before those beneath it, and its
        // right side before its left, as the last node pushed is taken first.
        std::vector<const SourceNode*> nodes{statement.from.root.get()};
        while (!nodes.empty()) {
            const SourceNode* node = nodes.back();
            nodes.pop_back();
            if (!node)
                continue;
            nodes.push_back(node->left.get());
            nodes.push_back(node->right.get());
            const SQLJoinSourceNodeComponent* join = joinAt(node);
            if (!join)
                continue;
            const std::vector<SQLAbstractSourceComponent*> left = flattenSourceNodeTree(node->left.get());
            const std::vector<SQLAbstractSourceComponent*> right = flattenSourceNodeTree(node->right.get());
            const auto itemOf = [&](const SQLAbstractSourceComponent* source) -> const Scope::Item* {
                const auto found = std::ranges::find(scope.items, source, &Scope::Item::source);
                return found == scope.items.end() ? nullptr : &*found;
            };
            const Scope::Item* first = nullptr;
            // `scopeOf` leaves out sources of a kind it does not know, so the first on the right
            // may have no item, and the search goes on to one that has.
            for (const SQLAbstractSourceComponent* source : right) {
                if ((first = itemOf(source)))
                    break;
            }
            const std::string name = first ? first->id : "nothing";
            std::string type = typeOf(*join);
            if (join->isNatural() || join->isUsingMode()) {
                // What the join matches: the names on both sides, and the items on its left that have them.
                std::vector<std::string> names;
                if (join->isUsingMode()) {
                    names = TextNames::readListItems(join->usingList(), scope.type);
                } else {
                    for (const SQLAbstractSourceComponent* source : right) {
                        if (const Scope::Item* item = itemOf(source))
                            names.insert(names.end(), item->columns.begin(), item->columns.end());
                    }
                }
                // A name of USING that one side gives by no item matches nothing, and the servers refuse it.
                const auto itemsGiving = [&](const std::vector<SQLAbstractSourceComponent*>& side,
                                             const std::string& column) {
                    std::string items;
                    for (const SQLAbstractSourceComponent* source : side) {
                        const Scope::Item* item = itemOf(source);
                        if (item && std::ranges::any_of(item->columns,
                                                        [&](const auto& other) { return isSameName(other, column); }))
                            items += ' ' + item->id;
                    }
                    return items;
                };
                std::string matched;
                for (const std::string& column : names) {
                    const std::string sides = itemsGiving(left, column);
                    const bool isGiven = !join->isUsingMode() || !itemsGiving(right, column).empty();
                    // A USING name is kept even when a side lacks it, and then reads `of nothing`.
                    // For an `id` that both sides have, with orders on the left, USING adds `USING
                    // id of shop.orders;` and NATURAL `matching id of shop.orders;`.
                    if (!sides.empty() || join->isUsingMode())
                        matched += ' ' + lower(column) + " of" + (sides.empty() || !isGiven ? " nothing" : sides) + ';';
                }
                type += (join->isUsingMode() ? " USING" : " matching") + matched;
            }
            add(prefix + "JOIN " + name, "", type);
            // USING already stands in the type, so a chain of conditions that the join still holds
            // beside it is not read.
            if (join->hasConditions() && !join->isUsingMode() && join->isConditionsAvailable())
                readChain(join->conditions.get(), scope, Place::On, prefix + "ON " + name);
        }
    }

    const QBEngine& _engine;
    const Catalog& _catalog;
};

} // namespace

Intent intentOf(const std::string& sql, const QBEngine& like, const Catalog& catalog)
{
    Intent intent;
    const Catalog known = tablesKnownTo(like, catalog);
    QBEngine_MAC engine;
    readAsNew(engine, known, sql, like, intent.message);
    if (!intent.message.empty())
        return intent;
    const auto* statement = dynamic_cast<const SQLSelectStmtComponent*>(engine.topLevelQueryComponent(0));
    if (!statement) {
        intent.message = "no statement";
        return intent;
    }
    Reader reader(engine, known);
    reader.readStatement(*statement, "");
    // Just strings leave this function, so the engine and the statement that the scopes point into
    // may go when it ends.
    intent.entries = std::move(reader.entries);
    return intent;
}

// Builds the same kind of prefix that `readStatement` uses, from the outermost layer inwards: each
// layer's statement gives the subquery, by its index in FROM, that leads to the next layer. A
// subquery `t` within `s` gives `subquery s > subquery t > `, and the top layer an empty text.
std::string layerPlace(const QBEngine& engine)
{
    std::string place;
    const auto places = placesOfLayers(engine);
    if (!places)
        return "somewhere > ";
    for (int layer = 1; layer <= std::ssize(*places); ++layer) {
        const auto* statement = dynamic_cast<const SQLSelectStmtComponent*>(engine.topLevelQueryComponent(layer - 1));
        const auto subqueries =
            Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(statement->from.root.get());
        place += idOf(engine, "subquery", aliasInClause(*subqueries[(*places)[layer - 1]])) + " > ";
    }
    return place;
}

} // namespace QB::Testing
