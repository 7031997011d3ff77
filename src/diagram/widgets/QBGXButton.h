// QBGXButton is an image that can be clicked.
#pragma once

#include "diagram/widgets/QBGXClickable.h"
#include "platform/gx/GXImageResourceProvider.h"

namespace QB::DiagramGX {

class QBGXButton : public QBGXClickable {
public:
    /// The button takes the image's size.
    void setImage(const GXImage& image);
    void registerOnClickCallback(std::function<void()> callback) { _onClick = std::move(callback); }

    void performClick() override;
    void paint(GXPaintConfig& config) override;

private:
    QIcon _icon;
    std::function<void()> _onClick;
};

} // namespace QB::DiagramGX
