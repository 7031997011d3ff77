// The SELECT tab: the columns with their aggregates and aliases, and DISTINCT.

#pragma once

#include "editors/panels/QBColumnListPanel.h"

class QCheckBox;

namespace QB {

class QBSourceColumnSelectionPanelViewController final : public QBColumnListPanel {
public:
    explicit QBSourceColumnSelectionPanelViewController(QWidget* parent = nullptr);

private:
    Elements relatedElements() const override;
    void refreshUI(bool rebuild) override;
    QBColumnSelectionView* makePicker() override;
    void ibEditAlias(int row, QWidget* anchor) override;

    void ibExtraOptions(bool isDistinct);
    void refreshExtraOptions();

    QCheckBox* _distinctCheckBox;
};

} // namespace QB
