// QBGXCheckBox is a box that a click ticks and unticks.
#pragma once

#include "diagram/widgets/QBGXClickable.h"

namespace QB::DiagramGX {

class QBGXCheckBox : public QBGXClickable {
public:
    bool isChecked() const { return _checked; }
    /// Does not call the callback.
    void setChecked(bool checked);
    void registerChangeCheckStateCallback(std::function<void(bool checked)> callback);

    void performClick() override;
    void paint(GXPaintConfig& config) override;

private:
    bool _checked = false;
    std::function<void(bool)> _onChange;
};

} // namespace QB::DiagramGX
