#pragma once

#include "core/tools/QBComponentsListLayout.h"

namespace QB::Testing {

/// A row layout that is edited by row numbers, as a panel would. Like a panel's, its rows go out of date when somebody
/// else edits the clause.
class Rows {
public:
    using Element = TopLevelQueryComponentElementEnum;
    using Items = QBComponentsListLayout::Items;
    using ComponentPtr = QBComponentsListLayout::ComponentPtr;

    struct Range {
        int first;
        int last;
    };

    /// A clause of the current layer.
    Rows(QBEngine& engine, Element element);

    /// An ON chain.
    Rows(QBEngine& engine, SQLJoinSourceNodeComponent* join);

    QBComponentsListLayout layout;

    Items items(Range range) const;
    Items itemsAt(const std::vector<int>& rows) const;

    template <class T = AbstractQueryComponent>
    T* at(int row) const
    {
        return dynamic_cast<T*>(layout.layoutItemAt(row)->component.get());
    }

    /// One sign a row: `(`, `)`, `_` for a placeholder, `j` for a join and `x` for the rest; `.` follows the last row
    /// of a level. It leaves out nothing that a row holds but its component.
    std::string shape() const;

    Items insert(int row, ComponentPtr component, QBComponentsListLayout::JoinPtr join = {});
    Items add(int row, ComponentPtr component);
    void remove(const std::vector<int>& rows);
    ComponentPtr replace(int row, ComponentPtr component);
    void move(int row, int target);
    void moveUp(int row);
    void moveDown(int row);
    void group(Range range, int target = -1);
    void ungroup(Range range);

private:
    QBEngine* _engine;
    Element _element;
};

} // namespace QB::Testing
