/*
 * Builds the flat row list that the clause layouts share, and reads selections against it. Rows
 * are appended in display order, and _openBrackets keeps the opening rows that still wait for
 * their closing row, so its size is the level of the next row. A bracket's two rows end up holding
 * the same first and last, which is what lets a selection of either one stand for the whole.
 */
#include "core/tools/layout/BasicQBComponentsListLayoutImpl.h"

#include <algorithm>
#include <numeric>

namespace QB::QBComponentsListLayout_Private {

std::optional<int> BasicQBComponentsListLayoutImpl::bracketToUngroup(const RowNumbers& rows) const
{
    const RowNumbers selection = widenSelection(rows);
    if (!areAdjacent(selection))
        return {};
    const int opening = selection.front();
    if (_rows[opening].kind != RowKind::Opening || _rows[opening].last != selection.back() ||
        _rows[opening + 1].kind == RowKind::Placeholder)
        return {};
    return opening;
}

void BasicQBComponentsListLayoutImpl::appendRow(RowKind kind, AbstractQueryComponent* component)
{
    const int row = rowCount();
    _rows.push_back({kind, component, static_cast<int>(_openBrackets.size()), row, row});
    if (kind == RowKind::Opening)
        _openBrackets.push_back(row);
}

void BasicQBComponentsListLayoutImpl::closeBracket()
{
    const int opening = _openBrackets.back();
    AbstractQueryComponent* bracket = _rows[opening].component;
    if (opening == rowCount() - 1)
        appendRow(RowKind::Placeholder, bracket);
    // Popped between the two appends, so a placeholder lies one level deeper than the closing row.
    // An empty bracket opened at row 2 gets placeholder 3 and closing row 4.
    _openBrackets.pop_back();
    _rows[opening].last = rowCount();
    appendRow(RowKind::Closing, bracket);
    _rows.back().first = opening;
}

void BasicQBComponentsListLayoutImpl::finishRows()
{
    if (_rows.empty())
        appendRow(RowKind::Placeholder, nullptr);
}

RowNumbers BasicQBComponentsListLayoutImpl::widenSelection(RowNumbers rows) const
{
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.size() == 1) {
        const Row& row = _rows[rows.front()];
        // Closing row 5 of a bracket opened at row 2 becomes 2, 3, 4, 5.
        rows.resize(row.last - row.first + 1);
        std::iota(rows.begin(), rows.end(), row.first);
    }
    return rows;
}

bool BasicQBComponentsListLayoutImpl::areAdjacent(const RowNumbers& ascendingRows)
{
    return !ascendingRows.empty() && ascendingRows.back() - ascendingRows.front() + 1 == std::ssize(ascendingRows);
}

} // namespace QB::QBComponentsListLayout_Private
