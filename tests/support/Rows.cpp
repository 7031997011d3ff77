/*
 * Drives a component list layout by row numbers. Each edit turns its numbers into the layout's
 * items and hands them on with the engine, the clause and this object; `shape` turns the resulting
 * rows into a short text to compare. The layout is filled once, in the constructor, from a clause
 * of the current statement or from a join.
 */
#include "support/Rows.h"

#include "core/tools/Searches.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace QB::Testing {

Rows::Rows(QBEngine& engine, Element element) : _engine(&engine), _element(element)
{
    layout.setupLayout(Tools::obtainSelectStatement(&engine), element);
}

Rows::Rows(QBEngine& engine, SQLJoinSourceNodeComponent* join)
    : _engine(&engine), _element(TopLevelQueryComponentElementFrom)
{
    // The rows come from the join alone, yet edits are made under the FROM clause.
    layout.setupLayout(join);
}

Rows::Items Rows::items(Range range) const
{
    const Items& all = layout.layoutItemList();
    // Both ends belong to the range, so {1, 3} gives three items. The rows must exist, as nothing
    // checks them here.
    return {all.begin() + range.first, all.begin() + range.last + 1};
}

Rows::Items Rows::itemsAt(const std::vector<int>& rows) const
{
    Items found;
    for (const int row : rows)
        found.push_back(layout.layoutItemAt(row));
    return found;
}

// `openings` holds the brackets still open, so its size is the level that the row must have. A
// bracket around two rows reads "(xx.).": the first row is followed by a deeper one and is pushed,
// the two inside are at level 1, and the closing row pops its partner before its own level is
// compared with 0.
std::string Rows::shape() const
{
    std::string signs;
    Items openings;
    for (int row = 0; row < layout.rowCount(); ++row) {
        QBComponentsListLayoutItem* item = layout.layoutItemAt(row);
        const QBComponentsListLayoutItem* next = layout.layoutItemAt(row + 1);
        if (item->partner && !openings.empty()) {
            EXPECT_EQ(item->partner, openings.back());
            openings.pop_back();
        }
        EXPECT_EQ(item->level, std::ssize(openings));

        if (next && next->level > item->level) {
            signs += '(';
            openings.push_back(item);
        } else if (item->partner || item->placeholder) {
            signs += item->partner ? ')' : '_';
        } else {
            signs += at<SQLJoinSourceNodeComponent>(row) ? 'j' : 'x';
        }
        if (item->lastAtLevel)
            signs += '.';
    }
    return signs;
}

Rows::Items Rows::insert(int row, ComponentPtr component, QBComponentsListLayout::JoinPtr join)
{
    return layout.insertItem(_engine, _element, this, std::move(component), row, std::move(join));
}

Rows::Items Rows::add(int row, ComponentPtr component)
{
    return layout.addItem(_engine, _element, this, std::move(component), row);
}

void Rows::remove(const std::vector<int>& rows)
{
    // The numbers are turned into items before anything is removed, so {1, 3} means the rows as
    // they stand before the call.
    layout.removeItems(_engine, _element, this, itemsAt(rows));
}

Rows::ComponentPtr Rows::replace(int row, ComponentPtr component)
{
    return layout.replaceItemComponent(_engine, _element, this, layout.layoutItemAt(row), std::move(component));
}

void Rows::move(int row, int target)
{
    layout.moveItem(_engine, _element, this, layout.layoutItemAt(row), target);
}

void Rows::moveUp(int row)
{
    // The offset is relative to the row. At row 0, an offset of -1 would give -1, which is raised
    // to 0.
    move(row, std::max(0, row + layout.moveUpRowOffset(layout.layoutItemAt(row))));
}

void Rows::moveDown(int row)
{
    move(row, row + layout.moveDownRowOffset(layout.layoutItemAt(row)));
}

void Rows::group(Range range, int target)
{
    layout.groupItemsByBracket(_engine, _element, this, items(range), target);
}

void Rows::ungroup(Range range)
{
    layout.ungroupItemsByBracket(_engine, _element, this, items(range));
}

} // namespace QB::Testing
