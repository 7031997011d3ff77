/*
 * Ties the column numbers of GROUP BY, ORDER BY and PostgreSQL's DISTINCT ON to columns, then
 * writes them anew after an edit of the select list. The constructor has to run before the edit
 * and finish after it, on the same statement. A number that is a whole entry is tied through the
 * entry's position, which outlives the watch; one inside a longer text is tied through an offset
 * that the watch holds. Both rely on countedIndexOf, since a star before a column hides how many
 * result columns precede it.
 */
#include "core/tools/detail/SelectListWatch.h"

#include "core/base/Strings.h"
#include "core/model/Components.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <charconv>

namespace QB::Tools::Detail {

namespace {

// Keeps a number within an int, so that std::stoi and std::from_chars below cannot overflow:
// 999999 can be a column number, while 1000000 is left as it is.
constexpr std::size_t LongestColumnNumber = 6;

/// A star for each item that a bare star takes in, in their order; none when a join matches columns by name, which a
/// bare star shows once and qualified stars twice, or when an item has no name to be qualified with.
ColumnList starsOfEachItem(const SQLSelectStmtComponent& statement, DatabaseType type)
{
    const SourceScopes scopes(statement.from.root.get(), type);
    if (std::ranges::any_of(scopes.joins(), [](const auto* join) { return matchesByName(*join); }))
        return {};
    ColumnList stars;
    for (SQLAbstractSourceComponent* item : scopes.items()) {
        const bool isBracket = dynamic_cast<const SQLBracketedSourceNodeComponent*>(item);
        if (isBracket && item->alias.empty())
            continue;
        // One item that cannot be qualified spoils the whole result, as stars for the others alone
        // would lose its columns. The empty list tells qualifyStrayStars to leave the star in
        // place.
        if (isBracket || (item->alias.empty() && !dynamic_cast<const SQLIdentifierSourceComponent*>(item)))
            return {};
        stars.push_back(SQL::makeFieldColumn(item, ""));
    }
    return stars;
}

/// The words that may follow a column number in a key of ORDER BY or GROUP BY, which still counts then.
bool isWordAfterNumber(std::string_view word)
{
    return std::ranges::any_of(
        std::initializer_list<std::string_view>{"ASC", "DESC", "NULLS", "COLLATE", "USING", "WITH"},
        [&](std::string_view each) { return String::equalsIgnoringCase(word, each); });
}

} // namespace

std::vector<std::pair<std::size_t, std::size_t>> columnNumbersIn(std::string_view text, bool isModifier)
{
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Notes the run of digits at a place, past leading spaces, if isEnd accepts what follows it.
    // Offsets count in the untrimmed text, so that renumberTexts can replace the digits in place.
    const auto numberAt = [&](std::size_t at, auto isEnd) {
        while (at < text.size() && String::isSpace(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        if (end > at && end - at <= LongestColumnNumber && isEnd(end))
            numbers.emplace_back(at, end - at);
    };
    if (!isModifier) {
        // A number alone is turned down here, since the constructor ties such an entry through its
        // position. "2 DESC" gives offset 0 and length 1; "2 + 1" gives nothing, as "+" is none of
        // the words.
        numberAt(0, [&](std::size_t end) {
            if (end == text.size() || !String::isSpace(text[end]))
                return false;
            const std::string_view rest = String::trimmed(text.substr(end));
            return isWordAfterNumber(rest.substr(0, rest.find_first_of(" \t\n")));
        });
        return numbers;
    }
    const std::string_view opening = "DISTINCT ON";
    const std::string_view start = String::trimmed(text);
    if (!String::equalsIgnoringCase(start.substr(0, opening.size()), opening))
        return numbers;
    std::size_t at = text.find('(');
    const std::size_t close = text.find(')');
    if (at == std::string_view::npos || close == std::string_view::npos || close < at)
        return numbers;
    // Each round takes one item, up to the next comma or the closing parenthesis: "DISTINCT ON (1,
    // a, 2)" gives offsets 13 and 19, both of length 1. An item such as "1 + 2" is left out, since
    // more than spaces follows its first digits.
    while (at < close) {
        const std::size_t next = std::min(text.find(',', at + 1), close);
        numberAt(at + 1, [&](std::size_t end) { return String::trimmed(text.substr(end, next - end)).empty(); });
        at = next;
    }
    return numbers;
}

std::vector<QBInstanceIdPool::Id> idsOf(const ColumnList& columns)
{
    // A null column keeps its place as NoId, so that finish can compare two lists position by
    // position.
    std::vector<QBInstanceIdPool::Id> ids;
    for (const auto& column : columns)
        ids.push_back(column ? column->instanceId() : QBInstanceIdPool::NoId);
    return ids;
}

bool isBareStar(const SQLAbstractColumnComponent& column)
{
    const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(&column);
    return field && field->isWildcard && field->aggregate.empty() && !field->source && field->path.empty() &&
           !field->aliasColumn;
}

bool readsOrderOfItems(const ColumnList& selectList)
{
    return selectList.empty() || std::ranges::any_of(selectList, [](const auto& column) {
               const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(column.get());
               return column && (isBareStar(*column) || (free && String::trimmed(free->expression) == "*"));
           });
}

bool givesManyColumns(const SQLAbstractColumnComponent& column)
{
    if (const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(&column))
        return field->isWildcard && field->aggregate.empty();
    const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&column);
    // Text is judged by its last character: "t.*" gives many columns, while "count(*)" ends in a
    // parenthesis and gives one.
    return free && String::trimmed(free->expression).ends_with('*');
}

bool countsColumns(TopLevelQueryComponentElementEnum element, DatabaseType type)
{
    // Oracle groups by a number as by any other constant, and SQL Server refuses it.
    return element == TopLevelQueryComponentElementOrderBy ||
           (element == TopLevelQueryComponentElementGroupBy && type != DatabaseTypeOracle &&
            type != DatabaseTypeSQLServer);
}

int columnNumberOf(const SQLAbstractColumnComponent& column)
{
    const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&column);
    return free ? columnNumberOf(free->expression) : 0;
}

int columnNumberOf(std::string_view text)
{
    text = String::trimmed(text);
    int number = 0;
    // The result 0 covers a written 0 as well as text that is no number. "2 DESC" gives 0 too,
    // which is how the constructor knows to pass it to tieNumbersIn.
    if (text.empty() || text.size() > LongestColumnNumber ||
        !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<int> countedIndexOf(const ColumnList& selectList, const SQLAbstractColumnComponent* column)
{
    for (int index = 0; index < std::ssize(selectList); ++index) {
        // The match comes before the star test, so a star has an index itself while what follows
        // it has none: in a, t.*, b the results are 0, 1 and nothing.
        if (selectList[index].get() == column)
            return index;
        if (selectList[index] && givesManyColumns(*selectList[index]))
            return std::nullopt;
    }
    return std::nullopt;
}

bool isStrayStar(const ColumnList& selectList, const SQLAbstractColumnComponent& column, DatabaseType type)
{
    if (!isBareStar(column) || selectList.size() < 2)
        return false;
    return type == DatabaseTypeOracle || (isMySQLFamily(type) && selectList.front().get() != &column);
}

SelectListWatch::SelectListWatch(SQLSelectStmtComponent& statement, DatabaseType type)
    : _statement(statement), _type(type), _columnsBefore(idsOf(statement.select.columns))
{
    // PostgreSQL counts the columns in DISTINCT ON as in ORDER BY.
    if (type == DatabaseTypePostgreSQL)
        tieNumbersIn(statement.select.modifier, statement, true);
    const ColumnList& selectList = statement.select.columns;
    for (const auto element : {TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementOrderBy}) {
        if (!countsColumns(element, type))
            continue;
        for (const auto& column : *columnsOf(statement, element)) {
            auto* free = dynamic_cast<SQLAnyExpressionColumnComponent*>(column.get());
            if (free && columnNumberOf(*free) == 0)
                tieNumbersIn(free->expression, *free, false);
            // An entry with a position keeps that tie, even one to itself from an earlier finish,
            // rather than being tied by the number it shows now.
            const int number = free && free->position.id() == QBInstanceIdPool::NoId ? columnNumberOf(*free) : 0;
            if (number == 0)
                continue;
            // An empty select list is written as a star.
            if (selectList.empty()) {
                _countedAcrossStars.emplace_back(free);
                continue;
            }
            // Clamped to the last column, so that the iterator stays valid for a number past the
            // end. With a, t.* a 5 looks at t.*, fails the range test and is kept as counted
            // across a star; with a, b it is tied to nothing, as no star could supply a fifth
            // column.
            const auto counted = selectList.begin() + std::min<std::ptrdiff_t>(number, std::ssize(selectList)) - 1;
            if (number <= std::ssize(selectList) && *counted && !givesManyColumns(**counted) &&
                countedIndexOf(selectList, counted->get()))
                free->position = counted->get();
            else if (std::any_of(selectList.begin(), counted + 1,
                                 [](const auto& before) { return before && givesManyColumns(*before); }))
                _countedAcrossStars.emplace_back(free);
        }
    }
}

void SelectListWatch::tieNumbersIn(std::string& text, AbstractQueryComponent& owner, bool isModifier)
{
    const ColumnList& selectList = _statement.select.columns;
    for (const auto& [offset, length] : columnNumbersIn(text, isModifier)) {
        const int number = std::stoi(text.substr(offset, length));
        if (number < 1 || number > std::ssize(selectList) || !selectList[number - 1] ||
            !countedIndexOf(selectList, selectList[number - 1].get()))
            continue;
        // The text is held by a bare pointer, which renumberTexts follows only once the owner
        // proves alive. The offset holds only while the edit leaves that text alone.
        _numbersInTexts.push_back({&text, &owner, offset, length, selectList[number - 1].get()});
    }
}

bool SelectListWatch::renumberTexts()
{
    bool changed = false;
    // From the last, so that the offsets of the others in a text still hold.
    for (auto tie = _numbersInTexts.rbegin(); tie != _numbersInTexts.rend(); ++tie) {
        const SQLAbstractColumnComponent* column = tie->column.get();
        const std::optional<int> index = column ? countedIndexOf(_statement.select.columns, column) : std::nullopt;
        if (!tie->owner.get() || !index)
            continue;
        const std::string written = std::to_string(*index + 1);
        if (tie->text->compare(tie->offset, tie->length, written) != 0) {
            // In "DISTINCT ON (1, 2)", writing 10 for the 1 moves the 2 from offset 16 to 17,
            // which does no harm once the 2 has been dealt with.
            tie->text->replace(tie->offset, tie->length, written);
            changed = true;
        }
    }
    return changed;
}

Elements SelectListWatch::finish()
{
    Elements changed;
    // The result does not tell which text changed, so both clauses are reported where they count
    // columns, even if only DISTINCT ON differs.
    if (renumberTexts()) {
        for (const auto element : {TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementOrderBy}) {
            if (countsColumns(element, _type))
                changed.insert(element);
        }
    }
    // Only columns added at the end leave a number that counts into a star or past one as it was.
    const std::vector<QBInstanceIdPool::Id> columnsAfter = idsOf(_statement.select.columns);
    // An empty list stood for a star, so its first column replaces that star and is no append. The
    // size test also keeps std::equal from reading past the end of the shorter list.
    const bool isAppendedTo = !_columnsBefore.empty() && columnsAfter.size() >= _columnsBefore.size() &&
                              std::equal(_columnsBefore.begin(), _columnsBefore.end(), columnsAfter.begin());
    if (!isAppendedTo) {
        for (const WeakRef<SQLAnyExpressionColumnComponent>& lost : _countedAcrossStars) {
            // An entry tied to itself is not in the select list, so renumber finds no index and
            // leaves its number, and a later watch does not tie it again.
            if (SQLAnyExpressionColumnComponent* free = lost.get())
                free->position = free;
        }
    }
    for (const auto element : {TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementOrderBy}) {
        if (countsColumns(element, _type) && renumber(*columnsOf(_statement, element)))
            changed.insert(element);
    }
    // Has to follow the comparison of ids. When b is appended to a lone star on Oracle, that star
    // becomes stray; replacing it earlier would make the list look changed at its start, and the
    // numbers that count into the star would be marked for nothing.
    qualifyStrayStars();
    return changed;
}

bool SelectListWatch::renumber(ColumnList& columns)
{
    bool changed = false;
    for (const auto& column : columns) {
        auto* free = dynamic_cast<SQLAnyExpressionColumnComponent*>(column.get());
        const SQLAbstractColumnComponent* counted = free ? free->position.get() : nullptr;
        const std::optional<int> index = counted ? countedIndexOf(_statement.select.columns, counted) : std::nullopt;
        // A number whose column is gone, or now stands behind a star, stays as it was, and validation marks it.
        if (index && columnNumberOf(*free) != *index + 1) {
            free->expression = std::to_string(*index + 1);
            changed = true;
        }
    }
    return changed;
}

void SelectListWatch::qualifyStrayStars()
{
    ColumnList& selectList = _statement.select.columns;
    for (auto star = selectList.begin(); star != selectList.end(); ++star) {
        if (!*star || !isStrayStar(selectList, **star, _type))
            continue;
        ColumnList stars = starsOfEachItem(_statement, _type);
        if (stars.empty())
            return;
        const auto place = selectList.erase(star);
        const auto count = std::ssize(stars);
        // The erase and insert invalidate the iterator, so it is set to the last star put in and
        // the loop goes on behind it. On MySQL a, * over t and u becomes a, t.*, u.*, with the
        // iterator at index 2.
        star = selectList.insert(place, std::make_move_iterator(stars.begin()), std::make_move_iterator(stars.end())) +
               (count - 1);
    }
}

} // namespace QB::Tools::Detail
