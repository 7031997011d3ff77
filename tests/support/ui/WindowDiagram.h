// Reads the diagram of a whole window and points at its parts. An item goes by its alias, or else by its table's name.

#pragma once

#include "support/ui/Input.h"

#include <QRect>

#include <string>
#include <vector>

namespace QB {
class QBGXDiagramDrawer;
namespace DiagramGX {
class QBGXItem;
class QBGXJoinLink;
} // namespace DiagramGX
} // namespace QB

namespace QB::Testing {

class WindowDiagram {
public:
    explicit WindowDiagram(const QWidget& window);

    bool showsHint() const;

    /// From back to front.
    std::vector<std::string> itemNames() const;

    /// An item's rows, the first being "*"; a ticked one ends in "+". Throws if there is no such item, as do the
    /// others.
    std::vector<std::string> rowsOf(const std::string& name) const;

    /// The SQL of a subquery's or an expression's item, as it was given to the item.
    std::string textOf(const std::string& name) const;

    /// In the diagram's coordinates.
    QRect rectOf(const std::string& name) const;

    /// The links that can be seen.
    int linkCount() const { return static_cast<int>(links().size()); }
    /// The ends of each, in the order of `link`: "a - b" between items, "a.x - b.y" between fields.
    std::vector<std::string> linkEnds() const;

    /// A point of the view, which works while the hint shows too.
    Spot at(QPoint point) const;
    Spot titleOf(const std::string& name) const;
    Spot subqueryButtonOf(const std::string& name) const;
    /// The field "" is the "*" row.
    Spot fieldOf(const std::string& name, const std::string& field) const;
    Spot checkBoxOf(const std::string& name, const std::string& field) const;
    Spot link(int index = 0) const;
    /// Whether the link is drawn as a join that is not complete yet.
    bool isLinkMarked(int index = 0) const;

private:
    DiagramGX::QBGXItem& item(const std::string& name) const;
    std::vector<DiagramGX::QBGXJoinLink*> links() const;
    Spot inDiagram(QPoint point) const;

    const QBGXDiagramDrawer& _drawer;
};

/// Presses, moves and releases, for the diagram's own drags, which need no `QDrag`.
void dragMouse(Spot from, Spot to);

} // namespace QB::Testing
