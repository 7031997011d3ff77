// Draws the tabs of a tab widget, in place of its own, as a centred row of buttons.

#pragma once

#include "controls/Bar.h"

#include <QPointer>

#include <functional>

class QTabWidget;

namespace QB {

class QBBlueGlowTabBarButton;
class QBSidewaysScrollArea;

enum QBShowTabBarMode { QBShowTabBarModeAlways, QBShowTabBarModeMultipleTabsOnly, QBShowTabBarModeNever };

/// Follows the tab widget's selection, and posts `QBTabViewSelectionDidChangeNotification` when that changes.
class QBTabBarView : public Bar {
    Q_OBJECT

public:
    explicit QBTabBarView(QWidget* parent = nullptr);

    /// Binds the bar, once, and hides the tab widget's own tabs and frame.
    void setTabView(QTabWidget* tabView);
    QTabWidget* tabView() const;

    void setShowTabBar(QBShowTabBarMode mode);

    /// Asked with the index of a clicked tab; false keeps the selection as it is.
    void setShouldSelectTab(std::function<bool(int)> shouldSelect) { _shouldSelectTab = std::move(shouldSelect); }

    /// To be called when tabs, their texts or their icons have changed.
    void reloadTitles();

private:
    int tabCount() const;
    QBBlueGlowTabBarButton* buttonAt(int index) const;
    void addButton();
    void synchronize();
    void updateHeight();

    QBSidewaysScrollArea* _scrollArea;
    QPointer<QTabWidget> _tabView;
    QBShowTabBarMode _showTabBar = QBShowTabBarModeAlways;
    std::function<bool(int)> _shouldSelectTab;
};

} // namespace QB
