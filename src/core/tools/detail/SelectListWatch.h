// Keeps what hangs on the order of the select list in step with an edit of it: the numbers of GROUP BY and ORDER BY,
// which count its columns, and a star that the server takes only alone or first.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/WeakRef.h"
#include "core/tools/detail/FieldReferences.h"

#include <optional>

namespace QB::Tools::Detail {

/// Whether a number in GROUP BY (or ORDER BY) counts to a column of the select list rather than being a constant.
bool countsColumns(TopLevelQueryComponentElementEnum element, DatabaseType type);

/// The ids of the columns, in their order.
std::vector<QBInstanceIdPool::Id> idsOf(const ColumnList& columns);

/// A star without a qualifier or an aggregate around it.
bool isBareStar(const SQLAbstractColumnComponent& column);

/// Whether the columns of the result follow the order of the items of FROM: the list is empty, or it holds a star
/// without a qualifier, as a field or as text.
bool readsOrderOfItems(const ColumnList& selectList);

/// A star, by itself or qualified, as a field or as text: it gives as many columns as its sources have.
bool givesManyColumns(const SQLAbstractColumnComponent& column);

/// The column number that a GROUP BY or ORDER BY entry is written as, or 0 for any other entry.
int columnNumberOf(const SQLAbstractColumnComponent& column);
int columnNumberOf(std::string_view text);

/// Where the number stands in a key that is a number with words after it such as DESC, or in each item of DISTINCT ON.
std::vector<std::pair<std::size_t, std::size_t>> columnNumbersIn(std::string_view text, bool isModifier);

/// The index of the column in the select list, if every column before it gives one column of the result; a star gives
/// as many as its sources have.
std::optional<int> countedIndexOf(const ColumnList& selectList, const SQLAbstractColumnComponent* column);

/// A star without a qualifier that the server refuses where it stands: Oracle takes one only as the whole select
/// list, MySQL only at its start.
bool isStrayStar(const ColumnList& selectList, const SQLAbstractColumnComponent& column, DatabaseType type);

/// Made around one modification of the select list, inside it.
class SelectListWatch {
public:
    /// Ties each column number to the column it counts to now.
    SelectListWatch(SQLSelectStmtComponent& statement, DatabaseType type);

    /// Numbers the tied columns anew, and puts a qualified star for each source in the place of a stray star. A number
    /// that counted into a star or past one is tied to itself when the columns before it may have changed, which
    /// marks it. Answers the clauses other than the select list that it changed.
    Elements finish();

private:
    /// A column number in a text with more in it: a key with its direction or collation, or DISTINCT ON.
    struct NumberInText {
        std::string* text;
        WeakRef<AbstractQueryComponent> owner;
        std::size_t offset;
        std::size_t length;
        WeakRef<SQLAbstractColumnComponent> column;
    };

    void tieNumbersIn(std::string& text, AbstractQueryComponent& owner, bool isModifier);
    bool renumberTexts();
    bool renumber(ColumnList& columns);
    void qualifyStrayStars();

    SQLSelectStmtComponent& _statement;
    DatabaseType _type;
    std::vector<QBInstanceIdPool::Id> _columnsBefore;
    /// The numbers that count into a star or past one, which has as many columns as its sources have.
    std::vector<WeakRef<SQLAnyExpressionColumnComponent>> _countedAcrossStars;
    std::vector<NumberInText> _numbersInTexts; ///< in text order within each text
};

} // namespace QB::Tools::Detail
