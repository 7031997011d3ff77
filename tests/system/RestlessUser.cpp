#include "system/RestlessUser.h"

#include "controls/Conversions.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBNavigationBar.h"
#include "controls/QBTabBarView.h"
#include "controls/QBTableView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "core/tools/Validation.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/drawer/QBGXDiagramDrawer.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/items/QBGXTextBasedItemBody.h"
#include "diagram/links/QBGXJoinLink.h"
#include "diagram/widgets/QBGXButton.h"
#include "editors/panels/QBGXJoinSelectionView.h"
#include "editors/pickers/QBColumnSelectionTextView.h"
#include "editors/pickers/QBColumnSelectionView.h"
#include "editors/pickers/QBJoinSelectionView.h"
#include "platform/gx/GXControl.h"
#include "support/ui/Rows.h"
#include "window/ClauseTabs.h"
#include "window/diagram/QBDiagramPanelViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <array>

namespace QB::Testing {

using namespace DiagramGX;

namespace {

constexpr QPoint CheckBoxInRow(14, 10);
/// What an operand shows while it is empty.
const QString EmptyOperand = "<value>";
/// What a condition of free text shows in place of an operator.
const QString CustomCondition = "[Custom]";
/// What the layer bar calls the outermost query.
const QString MainQuery = "(Main Query)";
/// A corner of the window, where no bubble reaches: a click there confirms the popover.
constexpr QPoint OutsideAnyPopover(1, 1);
constexpr int DragSteps = 3;
constexpr int RoomAroundAim = 20;
/// Of the gestures made while Build would warn, one in this many goes on regardless.
constexpr int GesturesThatLeaveMarks = 20;

constexpr std::array Keys{Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape,  Qt::Key_Return, Qt::Key_Space,
                          Qt::Key_Tab,    Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Up,     Qt::Key_Down,
                          Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Home,    Qt::Key_End,    Qt::Key_PageDown};
constexpr std::array KeysThatKeepText{Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Backtab,
                                      Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Home, Qt::Key_End};
constexpr std::array KeysWithControl{Qt::Key_A, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_0, Qt::Key_Return, Qt::Key_Z};

} // namespace

struct RestlessUser::TypedText {
    const char* text;
    /// Whole and naming nothing, so that it holds as an expression or a condition. Names are left out, since they may
    /// name nothing.
    bool isValidByItself = false;
};

namespace {

constexpr std::array<RestlessUser::TypedText, 44> TypedTexts{{{""},
                                                              {" "},
                                                              {"a"},
                                                              {"b"},
                                                              {"c"},
                                                              {"C"},
                                                              {"q"},
                                                              {"orders"},
                                                              {"total"},
                                                              {"7"},
                                                              {"1, 2"},
                                                              {"a.x, b.y"},
                                                              {"id"},
                                                              {"O'B"},
                                                              {"größe"},
                                                              {"<b>&"},
                                                              {"x -- y\nz"},
                                                              {"1) OR (2"},
                                                              {"f(1)"},
                                                              {"9999999999"},
                                                              {"NATURAL JOIN"},
                                                              {"SELECT * FROM a"},
                                                              {"(SELECT id FROM b)"},
                                                              {"SELECT 1;2"},
                                                              {"1 = 1 OR 2 = 3", true},
                                                              {"1 = 2 AND 3 = 3", true},
                                                              {"NOT 1 = 2", true},
                                                              {"2 OR 1 = 1"},
                                                              {"'50%'", true},
                                                              {"'a_b'", true},
                                                              {"'a\\b'", true},
                                                              {"50%"},
                                                              {"a_b"},
                                                              {"a\\b"},
                                                              {"x = 1 OR y = 2"},
                                                              {"NOT a.x = 1 AND b.y LIKE 'z%'"},
                                                              {"'%' OR ''"},
                                                              // The names of FROM columns, for aliases.
                                                              {"x"},
                                                              {"y"},
                                                              {"name"},
                                                              // IN lists, select columns and values.
                                                              {"1, 2, 3"},
                                                              {"'Rome', 'Oslo'"},
                                                              {"1 + 2", true},
                                                              {"lower('Q')", true}}};
/// What a user types to fill in a custom condition: one comparison, which holds in every dialect.
constexpr std::array ValidConditions{"2 = 2", "1 < 2"};
/// A user who types mostly finishes with something that holds where it stands.
constexpr int TriesForAValidText = 5;
/// Of the texts that do not hold where they are typed, one in this many stays.
constexpr int WildTextsLeftStanding = 4;

const QBGXDiagramDrawer& drawerOf(const QWidget& window)
{
    return window.findChild<QBDiagramPanelViewController*>()->drawer();
}

bool isEditor(const QWidget* widget)
{
    return widget && (widget->inherits("QLineEdit") || widget->inherits("QPlainTextEdit"));
}

/// The texts of a row that a user finishes before going on: those marked in red, and empty operands, whose marks the
/// panel holds back while the row is new.
QList<QBClickableTextField*> unfinishedPartsOf(const QWidget* cell)
{
    QList<QBClickableTextField*> parts = findAllShown<QBClickableTextField>(cell);
    parts.removeIf([](const QBClickableTextField* part) {
        const bool isEmptyOperand = part->text().isEmpty() && part->placeholderText() == EmptyOperand;
        const QColor color = part->text().isEmpty() ? part->placeholderColor() : part->textColor();
        return !isEmptyOperand && color != toQColor(Color::PanelWarningColor);
    });
    // Marked parts first, since an empty operand may be all that a marked row lacks.
    std::ranges::stable_partition(parts, [](const QBClickableTextField* part) {
        return (part->text().isEmpty() ? part->placeholderColor() : part->textColor()) ==
               toQColor(Color::PanelWarningColor);
    });
    return parts;
}

/// The row that closes the bracket that `row` opens, with no condition between them but the empty row that stands in
/// for one; -1 for any other row. The panel holds back the mark of an empty bracket while it is new, too.
int closingOfEmptyBracket(QBTableView* table, int row)
{
    const QWidget* cell = table->viewAtRow(row);
    if (!cell || !findText(cell, "("))
        return -1;
    for (int next = row + 1; next < table->numberOfRows() && next <= row + 2; ++next) {
        const QWidget* nextCell = table->viewAtRow(next);
        if (!nextCell)
            return -1;
        if (findText(nextCell, ")"))
            return next;
        if (!textOf(nextCell).empty())
            return -1;
    }
    return -1;
}

bool isControl(const QWidget* widget)
{
    if (qobject_cast<const QBClickableTextField*>(widget))
        return widget->focusPolicy() != Qt::NoFocus;
    return widget->isEnabled() && (qobject_cast<const QAbstractButton*>(widget) || isEditor(widget));
}

} // namespace

RestlessUser::RestlessUser(RestlessHost& host, Dice& dice, Diary diary, bool typesText)
    : _host(host), _window(host.shop().window), _dice(dice), _diary(std::move(diary)), _typesText(typesText)
{
    qApp->installEventFilter(this);
}

/// Qt runs the menu of a scroll bar in an event loop of its own, where no further gesture would come.
bool RestlessUser::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::ContextMenu && watched->inherits("QScrollBar");
}

void RestlessUser::makeGesture()
{
    reopenWindow();
    if (QMenu* menu = shownMenu()) {
        useMenu(*menu);
    } else if (QApplication::activePopupWidget()) {
        _diary("key in a combo box's list");
        press(_dice.anyOf(std::array{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape}));
    } else if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        _diary("answer the warning");
        press(_dice.anyOf(std::array{Qt::Key_B, Qt::Key_Return, Qt::Key_Escape}));
    } else if (QBInputPopover* popover = shownPopover()) {
        usePopover(*popover);
    } else if (_dice.oneIn(GesturesThatLeaveMarks) ||
               !Tools::Validation::hasInvalidComponents(_window.engine(), &_window) || !tidyUp()) {
        useWindow();
    }
    reopenWindow();
}

/// What is pending may close a popover or take away what it edits, so the user looks again after each step, and clicks
/// beside a popover at a point of the window, which stays, rather than of the popover, which may be gone by then.
void RestlessUser::comeToRest()
{
    // A window that has ended takes no key: the user opens it again first.
    reopenWindow();
    for (processEvents();
         QApplication::activePopupWidget() || QApplication::activeModalWidget() != &_window || shownPopover();
         processEvents()) {
        if (shownPopover() && !QApplication::activePopupWidget() && _dice.oneIn(2))
            click(at(OutsideAnyPopover));
        else
            press(Qt::Key_Escape);
        reopenWindow();
    }
}

/// Build and Cancel hide the window, and without a window manager nobody hands the focus back after an alert.
void RestlessUser::reopenWindow()
{
    if (!_window.isVisible())
        _diary("the window has ended");
    if (!_window.isVisible() || !QApplication::activeWindow())
        showWindow(_window);
}

bool RestlessUser::tidyUp()
{
    auto* tabs = _window.findChild<ClauseTabs*>()->findChild<QTabWidget*>();
    // The tab shown first, since the panel holds back the marks of what the user has only just added there.
    std::vector<int> order{tabs->currentIndex()};
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tab != tabs->currentIndex() && !tabs->tabIcon(tab).isNull())
            order.push_back(tab);
    }
    for (const int tab : order) {
        const QString title = tabs->tabText(tab);
        if (QWidget* button = findText(_window.findChild<ClauseTabs*>()->findChild<QBTabBarView*>(), title);
            button && tabs->currentIndex() != tab)
            click(at(pointOf(button)));
        QBTableView* table = _host.shop().table();
        if (!table || tabs->currentIndex() != tab)
            continue;
        for (int row = 0; row < table->numberOfRows(); ++row) {
            const QWidget* cell = table->viewAtRow(row);
            if (!cell || (unfinishedPartsOf(cell).isEmpty() && closingOfEmptyBracket(table, row) < 0))
                continue;
            _diary("panel " + title.toStdString());
            if (fillIn(table, row, title == "HAVING"))
                return true;
            // The query is as it was, so the row is still there, but it may have a new cell.
            if (!(cell = table->viewAtRow(row)))
                continue;
            // Taking the last column away would change what the whole query means, not finish it.
            if (title == "SELECT" && table->numberOfRows() < 2)
                continue;
            // The row's own button, or else its menu; a user brings the row into sight first, or the click would
            // land on whatever is there, such as Build.
            table->scrollRowToVisible(row);
            if (!(cell = table->viewAtRow(row)))
                continue;
            if (QWidget* remove = findText(cell, "Remove"); remove && !remove->visibleRegion().isEmpty()) {
                _diary("panel " + title.toStdString());
                _diary("tidy: Remove a marked row");
                click(at(pointOf(remove)));
                return true;
            }
            rightClick(at(pointOf(rowOf(table, row))));
            QMenu* menu = shownMenu();
            const QList<QAction*> actions = menu ? menu->actions() : QList<QAction*>();
            const auto command = std::ranges::find_if(
                actions, [](const QAction* action) { return action->text() == "Remove" && action->isEnabled(); });
            if (command == actions.end()) {
                press(Qt::Key_Escape);
                continue;
            }
            _diary("panel " + title.toStdString());
            _diary("tidy: Remove a marked row");
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(*command).center());
            processEvents();
            return true;
        }
    }
    // What is left to finish may be in the main query, around the subquery shown.
    const auto* layers = findShown<QBNavigationBar>(&_window);
    QWidget* main = layers ? findText(layers, MainQuery) : nullptr;
    if (!main || _window.engine()->currentTopLevelQueryComponentLayer() == 0)
        return false;
    _diary("layer bar or relation mode");
    click(at(pointOf(main)));
    return _window.engine()->currentTopLevelQueryComponentLayer() == 0;
}

/// An empty operand or a column that names nothing takes a column from its picker, and an empty custom condition a
/// typed one; an empty list takes a new column, and an empty bracket a new condition, which the next turn fills in.
/// False where the query is as it was.
bool RestlessUser::fillIn(QBTableView* table, int row, bool isHaving)
{
    const std::string before = _window.engine()->buildQuery();
    QWidget* cell = table->viewAtRow(row);
    const bool isCustom = findText(cell, CustomCondition) != nullptr;
    if (const int closing = closingOfEmptyBracket(table, row); closing >= 0) {
        // A condition inserted before the closing bracket goes inside.
        rightClick(at(pointOf(rowOf(table, closing))));
        QMenu* menu = shownMenu();
        QAction* insert = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            insert = action->text() == "Insert" && action->isEnabled() ? action : insert;
        if (!insert) {
            _diary("leave a menu");
            press(Qt::Key_Escape);
            return false;
        }
        _diary("row: right click");
        _diary("menu: Insert");
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(insert).center());
        processEvents();
        return _window.engine()->buildQuery() != before;
    }
    QBClickableTextField* part = unfinishedPartsOf(cell).front();
    // The hint of an empty list asks for the Add button beside it.
    const bool isHint = part->text().isEmpty() && !part->placeholderText().startsWith('<');
    QWidget* target = isHint ? findText(cell, "Add") : part;
    // Only a condition fills in a custom condition, and only a user who types writes one.
    if (!target || part->text() == ")" || (isCustom && !_typesText))
        return false;
    const QString name = target->accessibleName();
    _diary("click " + (name.isEmpty() ? target->metaObject()->className() : name.toStdString()));
    click(at(pointOf(target)));
    if (shownMenu()) {
        _diary("leave a menu");
        press(Qt::Key_Escape);
    } else if (const QPointer<QBInputPopover> popover = shownPopover()) {
        // The tree of columns and the free text are behind tabs of their own. What is pending may close the popover.
        if (QWidget* tab = findText(popover->view(), isCustom ? "Custom" : "Field")) {
            _diary("click QB::QBBlueGlowTabBarButton");
            click(at(pointOf(tab)));
        }
        // HAVING asks for an aggregate of a column, and the first one that the list offers takes any column.
        auto* aggregate = popover && isHaving ? findShown<QComboBox>(popover->view()) : nullptr;
        if (aggregate && aggregate->accessibleName() == "Aggregate") {
            _diary("open a combo box");
            click(at(pointOf({aggregate, QPoint(aggregate->width() - 4, 4)})));
            _diary("key in a combo box's list");
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        }
        auto* outline = popover ? findShown<QBItemBasedOutlineView>(popover->view()) : nullptr;
        if (popover && isCustom && isEditor(QApplication::focusWidget())) {
            _diary("type");
            retype(_dice.anyOf(ValidConditions));
            press(Qt::Key_Return, Qt::ControlModifier);
        } else if (const std::optional<QPoint> column = outline ? anyColumnOf(outline) : std::nullopt) {
            _diary("pick a node");
            click(at(*column));
        }
        if (popover && shownPopover() == popover) {
            _diary("confirm by a click outside");
            click(at(OutsideAnyPopover));
        }
    }
    return _window.engine()->buildQuery() != before;
}

std::function<void()> RestlessUser::gesture(const char* name, std::function<void()> make) const
{
    return [this, name, make = std::move(make)] {
        _diary(name);
        make();
    };
}

void RestlessUser::useWindow()
{
    ShopWindow& shop = _host.shop();
    const auto clickAnyButtonOf = [&](const char* what, const QWidget* root) {
        _diary(what);
        if (const auto buttons = findAllShown<QAbstractButton>(root); !buttons.isEmpty())
            click(at(pointOf(_dice.anyOf(buttons))));
    };
    _dice.runOneOf({
        {60,
         [&] {
             _diary("panel " + shop.currentPanel()->title().toStdString());
             if (QBTableView* table = shop.table(); table && !_dice.oneIn(6))
                 useRows(table);
             else
                 useAnyControl(shop.currentPanel());
         }},
        {60, [&] { useDiagram(); }},
        {14, [&] { useObjectTree(); }},
        {16, [&] { clickAnyButtonOf("choose a tab", _window.findChild<ClauseTabs*>()->findChild<QBTabBarView*>()); }},
        {5,
         [&] { clickAnyButtonOf("layer bar or relation mode", _window.findChild<QBDiagramPanelViewController*>()); }},
        {14, [&] { pressAnyKey(); }},
        {2, [&] { useAnyControl(&_window); }},
        {2, gesture("click anywhere", [&] { click(at(anyPointOf(&_window))); })},
        {1, gesture("Build", [&] { click(at(pointOf(findText(&_window, "Build")))); })},
        {1, gesture("resize the window",
                    [&] {
                        _window.resize(_window.minimumSize() + QSize(_dice.below(600), _dice.below(300)));
                        processEvents();
                    })},
    });
}

void RestlessUser::useMenu(QMenu& menu)
{
    QList<QAction*> actions = menu.actions();
    actions.removeIf([](const QAction* action) { return action->isSeparator() || !action->isEnabled(); });
    const QPointer alive(&menu);
    if (_dice.oneIn(10))
        _host.meddle();
    if (!alive || actions.isEmpty() || _dice.oneIn(12)) {
        _diary("leave a menu");
        return press(Qt::Key_Escape);
    }
    QAction* action = _dice.anyOf(actions);
    _diary("menu: " + action->text().section('"', 0, 0).toStdString());
    _riskyCommands += action->text() == "Convert to Subquery";
    menu.setActiveAction(action);
    if (!action->menu())
        QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, menu.actionGeometry(action).center());
    processEvents();
}

void RestlessUser::usePopover(QBInputPopover& popover)
{
    QWidget* view = popover.view();
    _diary(std::string("popover: ") + typeid(*view).name());
    auto* outline = findShown<QBItemBasedOutlineView>(view);
    auto* table = findShown<QBTableView>(view);
    auto* comboBox = findShown<QComboBox>(view);
    const QWidget* focused = QApplication::focusWidget();
    const bool isInEditor = isEditor(focused);
    _dice.runOneOf({
        {outline ? 12 : 0, gesture("pick a node", [&] { click(at(anyItemOf(outline))); })},
        {table ? 16 : 0, [&] { useRows(table); }},
        {comboBox ? 1 : 0, gesture("open a combo box",
                                   [&] {
                                       click(at(pointOf({comboBox, QPoint(comboBox->width() - 4, 4)})));
                                   })},
        {isInEditor && _typesText ? 16 : 0, [&] { typeAnyText(); }},
        {5, [&] { useAnyControl(view); }},
        {3, [&] { pressAnyKey(); }},
        {1, [&] { _host.meddle(); }},
        {3, gesture("confirm by a click outside", [&] { click(at(OutsideAnyPopover)); })},
        {1, gesture("cancel a popover", [&] { press(Qt::Key_Escape); })},
    });
}

void RestlessUser::useRows(QBTableView* table)
{
    const int row = _dice.below(table->numberOfRows());
    const QPoint point = pointOf(rowOf(table, row));
    _dice.runOneOf({
        {table->viewAtRow(row) ? 12 : 0, [&] { useAnyControl(table->viewAtRow(row)); }},
        {4, gesture("row: click", [&] { click(at(point), anyModifiers()); })},
        {1, gesture("row: double click", [&] { doubleClick(at(anyPointOf(table))); })},
        {5, gesture("row: right click", [&] { rightClick(at(point)); })},
        {2, gesture(
                "row: drag",
                [&] { dragAndDrop(at(point), at(pointOf(gapAbove(table, _dice.below(table->numberOfRows() + 1))))); })},
    });
}

void RestlessUser::useDiagram()
{
    if (drawerOf(_window).diagram().childrenOfClass<QBGXItem>().empty())
        return useObjectTree();
    QWidget* view = drawerOf(_window).gxControl()->viewport();
    // Each aim may scroll the view, so the start of a drag is taken last.
    const auto drag = [&](QPoint to, const std::function<QPoint()>& from) {
        dragInDiagram(from(), to, Qt::LeftButton);
    };
    _dice.runOneOf({
        {8, gesture("diagram: click",
                    [&] {
                        const QPoint point = anyDiagramPart();
                        click(at(point), anyModifiers());
                    })},
        {6, gesture("diagram: tick", [&] { click(at(anyField(true))); })},
        {5, gesture("diagram: double click", [&] { doubleClick(at(anyDiagramPart())); })},
        {6, gesture("diagram: right click", [&] { rightClick(at(anyDiagramPart())); })},
        {4, gesture("diagram: right click on a field", [&] { rightClick(at(anyField(false))); })},
        {5, gesture("diagram: drag a part", [&] { drag(anyPointOf(view), [&] { return anyDiagramPart(); }); })},
        {8, gesture("diagram: drag a field", [&] { drag(anyField(false), [&] { return anyField(false); }); })},
        {3, gesture("diagram: rubber band", [&] { drag(anyPointOf(&_window), [&] { return anyPointOf(view); }); })},
        {1, gesture("diagram: pan", [&] { dragInDiagram(anyPointOf(view), anyPointOf(view), Qt::MiddleButton); })},
        {2, gesture("diagram: wheel", [&] { turnWheel(anyDiagramPart()); })},
    });
}

void RestlessUser::useObjectTree()
{
    QBItemBasedOutlineView* tree = _host.shop().objectTree();
    if (!tree->isVisible()) {
        _diary("tree: show");
        return click(at(pointOf(findText(&_window, "Show or hide the object tree"))));
    }
    auto* search = findShown<QLineEdit>(tree->parentWidget());
    if (_typesText && (!search->text().isEmpty() || _dice.oneIn(20))) {
        _diary("tree: search");
        const QString filter = search->text().isEmpty() ? "or" : "";
        click(at(pointOf(search)));
        return retype(filter);
    }
    const QPoint item = anyItemOf(tree);
    _dice.runOneOf({
        {4, gesture("tree: double click", [&] { doubleClick(at(item)); })},
        {4,
         gesture("tree: drag",
                 [&] { dragAndDrop(at(item), at(anyPointOf(_window.findChild<QBDiagramPanelViewController*>()))); })},
        {1, gesture("tree: right click", [&] { rightClick(at(item)); })},
    });
}

void RestlessUser::useAnyControl(QWidget* root)
{
    QList<QWidget*> controls = shownWidgets(root);
    controls.removeIf(std::not_fn(isControl));
    if (controls.isEmpty())
        return click(at(anyPointOf(root)));
    QWidget* control = _dice.anyOf(controls);
    const QString name = control->accessibleName();
    // The focus does not tell where the control is while a popover opened elsewhere is still shown, nor does the tab
    // chosen last while the window has yet to show its panel. The panels of an editor in a popover edit what the
    // popover does.
    const auto isInPopover = [](const QObject* object) {
        for (; object; object = object->parent())
            if (qobject_cast<const QBInputPopover*>(object))
                return true;
        return false;
    };
    for (const auto* panel : _window.findChildren<QBTopLevelElementPanelViewController*>()) {
        if (panel->isAncestorOf(control) && !panel->title().isEmpty() && !isInPopover(panel)) {
            _diary("panel " + panel->title().toStdString());
            break;
        }
    }
    _diary("click " + (name.isEmpty() ? control->metaObject()->className() : name.toStdString()));
    if (const QPoint point = pointOf(control); _dice.oneIn(10))
        doubleClick(at(point));
    else
        click(at(point));
}

void RestlessUser::dragInDiagram(QPoint from, QPoint to, Qt::MouseButton button)
{
    QWindow* window = _window.windowHandle();
    const Qt::KeyboardModifiers modifiers = anyModifiers();
    QTest::mouseMove(window, from);
    QTest::mousePress(window, button, modifiers, from);
    for (int step = 1; step <= DragSteps; ++step) {
        QTest::mouseMove(window, from + (to - from) * step / DragSteps);
        _dice.runOneOf({
            {20, [] {}},
            {8, processEvents},
            {1, [&] { pressAnyKey(); }},
            {1, gesture("Delete in a drag", [&] { press(Qt::Key_Delete); })},
            {1, [&] { _host.meddle(); }},
        });
    }
    QTest::mouseRelease(window, button, modifiers, to);
    processEvents();
}

void RestlessUser::turnWheel(QPoint point)
{
    const QPoint angle(0, (_dice.below(5) - 2) * QWheelEvent::DefaultDeltasPerStep);
    QWheelEvent wheel(point, _window.mapToGlobal(point), {}, angle, {},
                      _dice.oneIn(2) ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(_window.windowHandle(), &wheel);
    processEvents();
}

void RestlessUser::pressAnyKey()
{
    const bool withControl = _dice.oneIn(4);
    // In an editor, these would change the text as typing does.
    const bool mayEditText = _typesText || !isEditor(QApplication::focusWidget());
    const Qt::Key key = withControl   ? _dice.anyOf(KeysWithControl)
                        : mayEditText ? _dice.anyOf(Keys)
                                      : _dice.anyOf(KeysThatKeepText);
    _diary("key " + QKeySequence(withControl ? Qt::CTRL | key : QKeyCombination(key)).toString().toStdString());
    press(key, withControl ? Qt::ControlModifier : _dice.oneIn(6) ? Qt::ShiftModifier : Qt::NoModifier);
    // What a key has made of a typed text is no more valid than the text.
    const bool editsText =
        key == Qt::Key_Delete || key == Qt::Key_Backspace || key == Qt::Key_Space || key == Qt::Key_Z;
    if (const QWidget* focused = QApplication::focusWidget(); _typesText && editsText && isEditor(focused)) {
        const auto* line = qobject_cast<const QLineEdit*>(focused);
        const auto* lines = qobject_cast<const QPlainTextEdit*>(focused);
        _wildTexts.insert((line ? line->text() : lines->toPlainText()).toStdString());
        // A SQL text edited so is another, which may be refused with a message of its own.
        _riskyCommands += lines && !lines->toPlainText().trimmed().isEmpty();
    }
}

void RestlessUser::typeAnyText()
{
    _diary("type");
    TypedText typed = _dice.anyOf(TypedTexts);
    for (int tries = 1; tries < TriesForAValidText && !isValidWhereTyped(typed); ++tries)
        typed = _dice.anyOf(TypedTexts);
    // Before going on, a user mostly finishes with what holds there, where anything does.
    std::vector<TypedText> valid;
    std::ranges::copy_if(TypedTexts, std::back_inserter(valid),
                         [this](const TypedText& text) { return isValidWhereTyped(text); });
    if (!isValidWhereTyped(typed) && !valid.empty() && !_dice.oneIn(WildTextsLeftStanding))
        typed = _dice.anyOf(valid);
    if (!isValidWhereTyped(typed))
        _wildTexts.insert(typed.text);
    // A SQL text that no subquery can hold is refused with the parser's message: in Edit SQL, or as a new source.
    const QWidget* focused = QApplication::focusWidget();
    _riskyCommands += focused && focused->inherits("QPlainTextEdit") && !QString(typed.text).trimmed().isEmpty();
    retype(typed.text);
    if (!_dice.oneIn(3))
        press(Qt::Key_Return, Qt::ControlModifier);
}

/// Any text makes a name or a literal, and the rest holds as an expression or a condition but not as a source.
bool RestlessUser::isValidWhereTyped(const TypedText& typed) const
{
    const QString place = QApplication::focusWidget()->accessibleName();
    if (place == "Alias" || place == "Text, without quotes")
        return true;
    const QWidget* view = shownPopover() ? shownPopover()->view() : nullptr;
    // A picker says what it picks for: the panel shown may have changed under it, and the diagram opens it too.
    const auto* picker = dynamic_cast<const QBColumnSelectionView*>(view);
    const bool isSource =
        (picker ? picker->contentsKind() == PickerContents::Sources : _host.shop().currentPanel()->title() == "FROM") ||
        dynamic_cast<const QBColumnSelectionTextView*>(view) || dynamic_cast<const QBJoinSelectionView*>(view) ||
        dynamic_cast<const QBGXJoinSelectionView*>(view);
    return typed.isValidByItself && !isSource;
}

QPoint RestlessUser::pointOf(const Spot& spot) const
{
    const QPoint point = spot.widget->mapTo(&_window, spot.position);
    return {std::clamp(point.x(), 1, _window.width() - 1), std::clamp(point.y(), 1, _window.height() - 1)};
}

QPoint RestlessUser::anyPointOf(QWidget* widget)
{
    return pointOf({widget, QPoint{_dice.below(widget->width()), _dice.below(widget->height())}});
}

QPoint RestlessUser::anyItemOf(QBItemBasedOutlineView* outline)
{
    const auto items = outline->shownItems();
    if (items.empty())
        return anyPointOf(outline);
    const QBItemBasedOutlineViewItem* item = _dice.anyOf(items);
    outline->scrollTo(outline->indexAt(outline->rectOfItem(item).center()));
    return pointOf({outline->viewport(), outline->rectOfItem(item).center()});
}

std::optional<QPoint> RestlessUser::anyColumnOf(QBItemBasedOutlineView* outline)
{
    std::vector<QBItemBasedOutlineViewItem*> columns = outline->shownItems();
    std::erase_if(columns, [](const QBItemBasedOutlineViewItem* item) {
        return !item->parentItem() || !item->childItems().empty() || item->name() == "*";
    });
    if (columns.empty())
        return std::nullopt;
    const QBItemBasedOutlineViewItem* item = _dice.anyOf(columns);
    outline->scrollTo(outline->indexAt(outline->rectOfItem(item).center()));
    return pointOf({outline->viewport(), outline->rectOfItem(item).center()});
}

QPoint RestlessUser::anyDiagramPart()
{
    const QBGXDiagramDrawer& drawer = drawerOf(_window);
    const QBGXItem* item = _dice.anyOf(drawer.diagram().childrenOfClass<QBGXItem>());
    const QBGXBaseItemBody& body = item->itemBody();
    const auto* text = dynamic_cast<const QBGXTextBasedItemBody*>(&body);
    const QBGXButton* button = text ? text->editButton() : nullptr;
    auto links = drawer.diagram().childrenOfClass<QBGXJoinLink>();
    std::erase_if(links, [](const QBGXJoinLink* link) { return !link->getVisible(); });

    QPoint point;
    const auto aimAt = [&](const GXObject& object, QPoint part) { point = object.translatePoint(part, nullptr); };
    _dice.runOneOf({
        {5, [&] { aimAt(body, body.getTitleBarRectInBoundingRect().center()); }},
        {1, [&] { aimAt(body, body.getBoundingRect().bottomRight()); }},
        {2,
         [&] {
             aimAt(*item, {_dice.below(item->getRect().width()), _dice.below(item->getRect().height())});
         }},
        {1, [&] { point = item->getRect().bottomRight() + QPoint(10, 10); }},
        {button ? 3 : 0, [&] { aimAt(*button, button->getBoundingRect().center()); }},
        {links.empty() ? 0 : 6,
         [&] {
             const QBGXJoinLink* link = _dice.anyOf(links);
             aimAt(*link, link->obtainCenterPoint());
         }},
    });
    return inSight(point);
}

QPoint RestlessUser::anyField(bool atCheckBox)
{
    const QBGXBaseItemBody& body = _dice.anyOf(drawerOf(_window).diagram().childrenOfClass<QBGXItem>())->itemBody();
    const std::vector<std::string>& names = body.rowNames();
    const std::string field = _dice.anyOf(names);
    QRect row = body.getTitleBarRectInBoundingRect();
    if (body.hasField(field)) {
        row = body.fieldRowRect(field);
    } else if (names.size() > 1 && body.hasField(names[1])) {
        // The row of all fields lies just above the first field.
        row = body.fieldRowRect(names[1]);
        row.translate(0, -row.height());
    }
    return inSight(body.translatePoint(atCheckBox ? row.topLeft() + CheckBoxInRow : row.center(), nullptr));
}

QPoint RestlessUser::inSight(QPoint diagramPoint) const
{
    GXControl* control = drawerOf(_window).gxControl();
    control->scrollToVisible(QRect(diagramPoint, diagramPoint) + (QMargins() + RoomAroundAim));
    return pointOf({control->viewport(), control->diagramSpaceToControlSpace(diagramPoint)});
}

Qt::KeyboardModifiers RestlessUser::anyModifiers()
{
    return _dice.oneIn(3) ? _dice.anyOf(std::array{Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier})
                          : Qt::NoModifier;
}

} // namespace QB::Testing
