// The rows of one clause at one moment, and one edit of the clause through them; there is a subclass for each shape of
// clause. An edit needs rows that were just laid out and leaves them out of date. The const operations never touch the
// model, so they may be used at any time.
#pragma once

#include "core/model/sources/SQLJoinSourceNodeComponent.h"

#include <optional>
#include <string>

namespace QB::QBComponentsListLayout_Private {

using ComponentPtr = std::unique_ptr<AbstractQueryComponent>;
using JoinPtr = std::unique_ptr<SQLJoinSourceNodeComponent>;
using RowNumbers = std::vector<int>;

class BasicQBComponentsListLayoutImpl {
public:
    enum class RowKind { Single, Join, Opening, Closing, Placeholder };

    struct Row {
        RowKind kind;
        AbstractQueryComponent* component; ///< in a closing row and a placeholder, the bracket, if there is one
        int level;
        int first; ///< for either row of a bracket, its opening row; otherwise the row itself
        int last;  ///< likewise, its closing row
    };

    virtual ~BasicQBComponentsListLayoutImpl() = default;

    const std::vector<Row>& rows() const { return _rows; }
    int rowCount() const { return static_cast<int>(_rows.size()); }

    /// Puts the component in front of `row`, which may be the row count. False for a component of the wrong kind.
    virtual bool insertItem(ComponentPtr component, int row, JoinPtr join) = 0;

    virtual void removeItems(const RowNumbers& rows) = 0;

    /// Exchanges the row's component with the given one. False when that does not fit there.
    virtual bool exchangeItemComponent(int row, ComponentPtr& component) = 0;

    virtual void moveItem(int /*row*/, int /*targetRow*/) {}
    virtual int moveUpRowOffset(int /*row*/) const { return RowAbove; }
    virtual int moveDownRowOffset(int /*row*/) const { return BehindRowBelow; }

    virtual bool canGroupItemsByBracket(const RowNumbers& /*rows*/) const { return false; }
    virtual void groupItemsByBracket(const RowNumbers& /*rows*/, int /*targetRow*/) {}

    /// The opening row of the bracket that the rows stand for, if they are one of its two rows or all of it, and it is
    /// not empty.
    std::optional<int> bracketToUngroup(const RowNumbers& rows) const;

    /// Why that bracket cannot be ungrouped, for the user; empty when it can.
    virtual std::string ungroupRefusal(int /*openingRow*/) const { return {}; }
    virtual void ungroupBracket(int /*openingRow*/) {}

    static constexpr int RowAbove = -1;
    static constexpr int BehindRowBelow = 2;

protected:
    void appendRow(RowKind kind, AbstractQueryComponent* component);

    /// Ends the innermost bracket, giving it a placeholder if it has no rows.
    void closeBracket();

    /// Gives a clause without rows its placeholder.
    void finishRows();

    /// The rows in ascending order, each once; a lone row of a bracket gives all the bracket's rows.
    RowNumbers widenSelection(RowNumbers rows) const;
    static bool areAdjacent(const RowNumbers& ascendingRows);

    /// Takes the component over if it is a `T`.
    template <class T>
    static std::unique_ptr<T> takeAs(ComponentPtr& component)
    {
        return std::unique_ptr<T>(dynamic_cast<T*>(component.get()) ? static_cast<T*>(component.release()) : nullptr);
    }

private:
    std::vector<Row> _rows;
    RowNumbers _openBrackets;
};

} // namespace QB::QBComponentsListLayout_Private
