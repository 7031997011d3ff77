// A user who clicks, drags and types at random, but aims at what is really there, so that most gestures do something.
#pragma once

#include "system/RestlessHost.h"

#include <QObject>
#include <QPoint>

#include <optional>
#include <set>

class QMenu;

namespace QB::Testing {

/// A widget may be gone by the time the mouse arrives, so every aim is a point of the window.
class RestlessUser : private QObject {
public:
    /// A user who types no free text only ticks, drags, uses menus, picks from pickers and lists, deletes and moves.
    RestlessUser(RestlessHost& host, Dice& dice, Diary diary, bool typesText);

    void makeGesture();
    /// Closes every menu, alert and popover, in one way or another.
    void comeToRest();
    /// Fills in the first row left unfinished, or else takes it back, as a user finishes what they started before going
    /// on: a row that a marked tab shows in red, or a new one of the tab shown, whose marks the panel holds back. With
    /// none in a subquery, goes back to the main query. False when nothing could be done.
    bool tidyUp();
    /// How often the user has asked for something that may be refused with a message.
    int riskyCommands() const { return _riskyCommands; }
    /// What the user has typed that is not valid by itself, such as half a condition: it may make the query invalid.
    const std::set<std::string>& wildTexts() const { return _wildTexts; }
    /// A wild text that has left the query can make it invalid no more, until it is typed again.
    void forgetWildTexts(const std::function<bool(const std::string&)>& isGone) { std::erase_if(_wildTexts, isGone); }

    struct TypedText;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Notes the name in the diary before it makes the gesture.
    std::function<void()> gesture(const char* name, std::function<void()> make) const;
    void useWindow();
    void useMenu(QMenu& menu);
    void usePopover(QBInputPopover& popover);
    void useRows(QBTableView* table);
    bool fillIn(QBTableView* table, int row, bool isHaving);
    void useDiagram();
    void useObjectTree();
    void useAnyControl(QWidget* root);
    void dragInDiagram(QPoint from, QPoint to, Qt::MouseButton button);
    void turnWheel(QPoint point);
    void pressAnyKey();
    void typeAnyText();
    bool isValidWhereTyped(const TypedText& typed) const;
    void reopenWindow();

    QPoint pointOf(const Spot& spot) const;
    QPoint anyPointOf(QWidget* widget);
    QPoint anyItemOf(QBItemBasedOutlineView* outline);
    /// A column of a tree of sources; none if the tree shows none.
    std::optional<QPoint> anyColumnOf(QBItemBasedOutlineView* outline);
    QPoint anyDiagramPart();
    QPoint anyField(bool atCheckBox);
    QPoint inSight(QPoint diagramPoint) const;
    Qt::KeyboardModifiers anyModifiers();
    Spot at(QPoint point) const { return {&_window, point}; }

    RestlessHost& _host;
    QueryBuilderWindowController& _window;
    Dice& _dice;
    Diary _diary;
    bool _typesText;
    int _riskyCommands = 0;
    std::set<std::string> _wildTexts;
};

} // namespace QB::Testing
