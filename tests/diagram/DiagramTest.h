// The fixture of the diagram's tests: a shown diagram, the places of things on it, and a mouse that can hold a button.
#pragma once

#include "core/model/Components.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/WiredDiagram.h"
#include "diagram/items/QBGXBaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/links/QBGXJoinLink.h"
#include "support/Hooks.h"
#include "support/ui/Find.h"

#include <ostream>

// So that a failure shows numbers instead of bytes.
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);

namespace QB::Testing {

using Strings = std::vector<std::string>;

/// The tables are those of the shop, and `wide` with the fields f0 to f29. Points are those of the view.
class DiagramTest : public testing::Test, protected Hooks, protected WiredDiagram {
protected:
    explicit DiagramTest(HookPair pair = HookPair::Direct);
    ~DiagramTest() override;

    /// Runs events and the jobs of both hooks.
    void settle();
    /// The whole query on one line.
    std::string sql();

    /// `(SELECT c.x, c.y FROM c) q`
    SQLSubquerySourceComponent* addSubquery();

    DiagramGX::QBGXItem& item(const Source* source);
    QRect rectOf(const Source* source) { return item(source).getRect(); }
    /// The links that can be seen.
    std::vector<DiagramGX::QBGXJoinLink*> links();
    /// The rows in sight, from the top; a ticked one ends in "+".
    Strings rowsOf(const Source* source);

    QPoint inView(const QPoint& pointOfDiagram) const { return view.diagramSpaceToControlSpace(pointOfDiagram); }
    QPoint titleOf(const Source* source);
    QPoint nameOf(const Source* source, const std::string& field);
    QPoint checkBoxOf(const Source* source, const std::string& field);
    QPoint centerOf(const DiagramGX::QBGXJoinLink* link);
    Spot at(const QPoint& point) { return {view.viewport(), point}; }

    void pressMouse(const QPoint& point, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton = Qt::LeftButton);
    void moveMouse(const QPoint& point, Qt::KeyboardModifiers modifiers = {});
    void releaseMouse(Qt::KeyboardModifiers modifiers = {});
    void drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = {});
    /// Positive notches scroll down.
    void turnWheel(const QPoint& point, int notches);

private:
    QPoint _pointer;
    Qt::MouseButton _heldButton = Qt::NoButton;
};

} // namespace QB::Testing
