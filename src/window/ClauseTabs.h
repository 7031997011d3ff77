// The clause panels of a window, each under its tab, and the warning signs on those tabs.

#pragma once

#include "controls/QBBasePanelViewController.h"
#include "core/model/Enums.h"

class QTabWidget;

namespace QB {

class QBTabBarView;
class QBTopLevelElementPanelViewController;

/// The title of the clause's tab, which is SQL and not translated.
const char* clauseTitle(TopLevelQueryComponentElementEnum element);

/// Has one panel for each clause that the engine's database knows, and makes them anew when that changes.
class ClauseTabs : public QBBasePanelViewController {
    Q_OBJECT

public:
    explicit ClauseTabs(QWidget* parent = nullptr);
    ~ClauseTabs() override;

    /// In the order of their tabs.
    std::vector<QBTopLevelElementPanelViewController*> panels() const;

    /// Does nothing for a clause without a tab.
    void selectTabWithRepresentedElement(int element);

protected:
    void engineDidSet() override;

private:
    void renewPanels();
    void discardPanels();
    void tabDidChange();
    void updateWarningSigns();

    QBTabBarView* _tabBar;
    QTabWidget* _tabView;
    bool _isUpdatingTab = false;
};

} // namespace QB
