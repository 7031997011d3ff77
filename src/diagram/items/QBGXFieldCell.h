// QBGXFieldCell is one row of a field list: a check box and a name. Join lines are dragged from it and dropped on it.
#pragma once

#include "diagram/widgets/QBGXListView.h"

#include <string>

namespace QB {
class GXLabel;
}

namespace QB::DiagramGX {

class QBGXBaseItemBody;
class QBGXCheckBox;

class QBGXFieldCell : public QBGXListView::Cell {
public:
    explicit QBGXFieldCell(QBGXBaseItemBody& body);

    void paint(GXPaintConfig& config) override;

protected:
    void updateCell() override;
    void customLayout() override;
    bool customMouseDrop(const GXEvent& event) override;

private:
    void changeFieldSelection(bool selected);
    bool responderCellMousePress(const GXEvent& event);
    bool responderCellMouseDragging(const GXEvent& event);

    QBGXBaseItemBody& _body;
    QBGXCheckBox* _checkBox;
    GXLabel* _label;
    std::string _fieldName; ///< empty in the row of all fields
};

} // namespace QB::DiagramGX
