// The LIMIT tab: the limit and the offset, each a number or absent.

#pragma once

#include "editors/panels/QBClausePanel.h"

class QFormLayout;

namespace QB {

class QBRowLimitPanelViewController final : public QBClausePanel {
public:
    explicit QBRowLimitPanelViewController(QWidget* parent = nullptr);

private:
    using Value = int ELEMSQLLimitExpr::*;

    void engineDidSet() override;
    void refreshUI(bool rebuild) override;

    QBClickableTextField* addValue(QFormLayout& form, const char* keyword, const char* name, Value value);
    void ibEditValue(QBClickableTextField* text, const QString& name, Value value);

    QBClickableTextField* _limitValueTextField;
    QBClickableTextField* _offsetValueTextField;
};

} // namespace QB
