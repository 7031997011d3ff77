/*
 * Turns what a query builder window shows into plain lines of text, so that two windows can be
 * compared line by line. The diagram comes first, as sorted lines for its items and links, then
 * the layer bar, then the tabs one after another with their panels. Reading the tabs means
 * switching through them, so the window changes on the way and is put back on its first tab at the
 * end.
 */
#include "system/WindowContents.h"

#include "controls/QBNavigationBar.h"
#include "controls/QBTableView.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/drawer/QBGXDiagramDrawer.h"
#include "diagram/items/QBGXDatabaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/items/QBGXTextBasedItemBody.h"
#include "diagram/links/QBGXFieldJoinLinkAdaptor.h"
#include "diagram/links/QBGXJoinLink.h"
#include "window/ClauseTabs.h"
#include "window/QueryBuilderWindowController.h"
#include "window/diagram/QBDiagramPanelViewController.h"

#include <QCheckBox>
#include <QTabWidget>

#include <algorithm>

namespace QB::Testing {

using namespace DiagramGX;

namespace {

// The id is the component's, not the drawn item's, so two windows over one engine name the same
// source alike.
std::string idOf(const QBGXDiagramDrawer& drawer, const QBGXItem& item)
{
    const SQLAbstractSourceComponent* source = drawer.componentOfItem(&item);
    return source ? '#' + std::to_string(source->instanceId()) : "#gone";
}

std::string describe(const QBGXDiagramDrawer& drawer, const QBGXItem& item)
{
    // With id ticked and price not, a line ends in "* id+ price". Row 0 is written as "*" whatever
    // name the body gives it. A body that is not a database item is taken to be text based, so a
    // third kind of body needs a branch of its own here.
    const QBGXBaseItemBody& body = item.itemBody();
    std::string line = "item " + idOf(drawer, item) + ' ';
    if (const auto* table = dynamic_cast<const QBGXDatabaseItemBody*>(&body))
        line += table->objectName() + " of kind " + std::to_string(static_cast<int>(table->databaseObjectType()));
    else
        line += static_cast<const QBGXTextBasedItemBody&>(body).text();
    line += " (" + body.objectAlias() + "):";
    for (int row = 0; row < std::ssize(body.rowNames()); ++row)
        line += ' ' + (row == 0 ? "*" : body.rowNames()[row]) + (body.isRowSelected(row) ? "+" : "");
    return line;
}

std::string describe(const QBGXDiagramDrawer& drawer, const QBGXJoinLink& link)
{
    std::string line = "link of type " + std::to_string(link.joinType()) + ':';
    // Both ends of a pair are written in turn, as in " #1.x #2.y"; an end that is not on a field
    // gives the id alone.
    for (const auto& [left, right] : link.availableTargetPairs()) {
        for (const QBGXJoinLinkAdaptor* end : {left, right}) {
            const auto* field = dynamic_cast<const QBGXFieldJoinLinkAdaptor*>(end);
            line += ' ' + idOf(drawer, end->item()) + (field ? '.' + field->fieldName() : "");
        }
    }
    return line;
}

Texts diagramOf(const QWidget& window)
{
    const QBGXDiagramDrawer& drawer = window.findChild<QBDiagramPanelViewController*>()->drawer();
    Texts lines;
    for (const QBGXItem* item : drawer.diagram().childrenOfClass<QBGXItem>())
        lines.push_back(describe(drawer, *item));
    for (const QBGXJoinLink* link : drawer.diagram().childrenOfClass<QBGXJoinLink>())
        lines.push_back(describe(drawer, *link));
    // The order of the diagram's children is no part of what is compared.
    std::ranges::sort(lines);
    return lines;
}

void addPanel(const QWidget* panel, Texts& lines)
{
    // An unticked box adds no line, and a panel without a table is read as one text.
    if (const auto* distinct = findShown<QCheckBox>(panel); distinct && distinct->isChecked())
        lines.emplace_back("DISTINCT");
    auto* table = findShown<QBTableView>(panel);
    if (!table) {
        lines.push_back(textOf(panel));
        return;
    }
    std::ranges::copy(rowTexts(table), std::back_inserter(lines));
    for (const std::string& text : redTexts(table))
        lines.push_back("red: " + text);
}

} // namespace

Texts contentsOf(QueryBuilderWindowController& window)
{
    Texts lines = diagramOf(window);
    for (const auto* layer : findAllShown<QAbstractButton>(window.findChild<QBNavigationBar*>()))
        lines.push_back("layer " + layer->text().toStdString());

    // Leaving a tab brings out the marks that it has held back.
    auto* tabs = window.findChild<ClauseTabs*>()->findChild<QTabWidget*>();
    // Going to tab 0 and then to tab 1 leaves the current tab whichever it is: from 3 the first
    // step does so, from 0 the second, as setting the index that is already current changes
    // nothing. It comes before the reading loop, which would otherwise read tab 0 with its mark
    // still held back.
    const int current = tabs->currentIndex();
    for (const int tab : {0, 1})
        tabs->setCurrentIndex(tab);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        processEvents();
        // A tab with an icon gets a "!", as in "WHERE!".
        lines.push_back(tabs->tabText(tab).toStdString() + (tabs->tabIcon(tab).isNull() ? "" : "!"));
        addPanel(tabs->currentWidget(), lines);
    }
    tabs->setCurrentIndex(current);
    return lines;
}

} // namespace QB::Testing
