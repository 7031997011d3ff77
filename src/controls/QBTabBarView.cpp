/*
 * Mirrors a tab widget as a row of buttons, where a button's position in the row is the index of
 * its tab. Selection runs in a circle: a click asks the optional veto and moves the tab widget,
 * whose `currentChanged` leads to `synchronize`, which sets the checked marks. Texts, icons and
 * the number of buttons are read from the tab widget in `reloadTitles`.
 */
#include "controls/QBTabBarView.h"

#include "controls/Notifications.h"
#include "controls/QBBlueGlowTabBarButton.h"
#include "controls/QBSidewaysScrollArea.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>

namespace QB {

QBTabBarView::QBTabBarView(QWidget* parent)
    : Bar(BottomEdge, parent), _scrollArea(new QBSidewaysScrollArea(Qt::AlignHCenter))
{
    row()->addWidget(_scrollArea);
    updateHeight();
}

void QBTabBarView::setTabView(QTabWidget* tabView)
{
    _tabView = tabView;
    tabView->setDocumentMode(true);
    tabView->setFocusPolicy(Qt::NoFocus);
    tabView->tabBar()->hide();
    // The buttons are brought up to date before the notification goes out, so its receivers find
    // the bar already showing the new tab.
    connect(tabView, &QTabWidget::currentChanged, this, [this] {
        synchronize();
        postNotification(QBTabViewSelectionDidChangeNotification, _tabView.data());
    });
    reloadTitles();
}

QTabWidget* QBTabBarView::tabView() const
{
    return _tabView;
}

void QBTabBarView::setShowTabBar(QBShowTabBarMode mode)
{
    _showTabBar = mode;
    updateHeight();
}

void QBTabBarView::reloadTitles()
{
    // Buttons are kept where possible, and with them the keyboard focus.
    _scrollArea->removeWidgetsFrom(tabCount());
    while (_scrollArea->row()->count() < tabCount())
        addButton();
    for (int index = 0; index < tabCount(); ++index) {
        buttonAt(index)->setText(_tabView->tabText(index));
        buttonAt(index)->setIcon(_tabView->tabIcon(index));
    }
    synchronize();
    updateHeight();
}

int QBTabBarView::tabCount() const
{
    return _tabView ? _tabView->count() : 0;
}

QBBlueGlowTabBarButton* QBTabBarView::buttonAt(int index) const
{
    return static_cast<QBBlueGlowTabBarButton*>(_scrollArea->row()->itemAt(index)->widget());
}

void QBTabBarView::addButton()
{
    // The position at creation stays the index of the tab, since `reloadTitles` adds and drops
    // buttons at the end of the row.
    const int index = _scrollArea->row()->count();
    auto* button = new QBBlueGlowTabBarButton;
    connect(button, &QAbstractButton::clicked, this, [this, index] {
        if (_tabView && (!_shouldSelectTab || _shouldSelectTab(index)))
            _tabView->setCurrentIndex(index);
        // A vetoed click, or one on the current tab, brings no `currentChanged`, so the marks are
        // set again here.
        synchronize();
    });
    _scrollArea->row()->addWidget(button);
    button->show();
}

void QBTabBarView::synchronize()
{
    for (int index = 0; index < _scrollArea->row()->count(); ++index) {
        const bool isSelected = _tabView && _tabView->currentIndex() == index;
        buttonAt(index)->setChecked(isSelected);
        if (isSelected)
            _scrollArea->keepVisible(buttonAt(index));
    }
}

void QBTabBarView::updateHeight()
{
    // With `QBShowTabBarModeMultipleTabsOnly`, one tab gives height 0 and two give the height of
    // the size hint.
    const bool isShown =
        _showTabBar == QBShowTabBarModeAlways || (_showTabBar == QBShowTabBarModeMultipleTabsOnly && tabCount() > 1);
    setFixedHeight(isShown ? sizeHint().height() : 0);
}

} // namespace QB
