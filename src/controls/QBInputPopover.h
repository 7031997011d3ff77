// The bubble in which every editor asks for a value, and the rules by which it closes. It edits nothing itself.

#pragma once

#include "controls/PopoverPlacement.h"
#include "core/base/NotificationCenter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace QB {

/// A popover is no window of its own. It is a clear sheet over the whole window of its owner, with the bubble drawn on
/// it; so menus, drags and input methods work in it as anywhere, and `window()` is the same for all its content.
/// A popover that is opened from inside another one lies above it and closes first.
///
///     auto* popover = new QBInputPopover(this);
///     popover->setView(field, true);
///     popover->setNextToView(clickedText);
///     popover->setCompletionBlock([field](bool confirmed) { ... });
///     popover->show();
///
/// Confirmed by a click outside the bubble, which does nothing else, and by a close request from its content.
/// Cancelled by Escape and by the closing of its window. It deletes itself some time after it has completed.
class QBInputPopover : public QWidget {
    Q_OBJECT

public:
    using CompletionBlock = std::function<void(bool confirmed)>;

    /// Should `owner` be destroyed first, the popover goes away without calling its block, which may thus use it
    /// freely.
    explicit QBInputPopover(QWidget* owner);
    ~QBInputPopover() override;

    /// Takes the view over, once. The bubble follows its size hint, and its focus proxy or first editor gets the focus.
    void setView(QWidget* view, bool withMargin);
    QWidget* view() const { return _view; }

    /// Called exactly once, when the popover is already hidden and its view still alive.
    void setCompletionBlock(CompletionBlock block) { _completionBlock = std::move(block); }

    /// Asked before the popover closes as confirmed. False keeps it open, for the user to mend what its view holds;
    /// the check then has told them why.
    void setConfirmationCheck(std::function<bool()> check) { _confirmationCheck = std::move(check); }

    /// What to point at; the owner at first. The popover stays where it is if that view goes away.
    void setNextToView(QWidget* view) { _nextToView = view; }
    /// Null once that view is gone.
    QWidget* nextToView() const { return _nextToView; }

    /// A part of that view to point at, in its coordinates; all of it at first.
    void setRelativeRect(const QRect& rect) { _relativeRect = rect; }

    /// Shows the popover, once, below its view if there is room.
    void show() { showWithPreferredEdge(Qt::BottomEdge); }
    void showWithPreferredEdge(Qt::Edge edge);

    /// Closes the popovers above this one and then this one. Does nothing unless it is open.
    void closePopover(bool confirmed);
    bool isOpen() const { return _state == State::Open; }

    QRect bubbleRect() const { return _placement.bubble; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class State { New, Open, Closed };

    void observeCloseRequests();
    void place();
    void focusContent();
    void keepFocusInside(QWidget* focused);
    QBInputPopover* popoverAbove() const;

    State _state = State::New;
    QWidget* _view = nullptr;
    int _margin = 0;
    CompletionBlock _completionBlock;
    std::function<bool()> _confirmationCheck;

    QPointer<QWidget> _nextToView;
    QRect _relativeRect;
    QRect _anchor;
    Qt::Edge _preferredEdge = Qt::BottomEdge;
    PopoverPlacement _placement;

    QPointer<QWidget> _formerFocus;
    std::vector<Subscription> _subscriptions;
};

} // namespace QB
