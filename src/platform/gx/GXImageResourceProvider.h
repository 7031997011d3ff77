// GXImageResourceProvider is where the images of a diagram come from.
#pragma once

#include <QIcon>
#include <QSize>

#include <string>

namespace QB {

/// An image that is drawn sharp at any zoom and pixel density.
struct GXImage {
    QIcon icon;
    QSize size{0, 0};
};

class GXImageResourceProvider {
public:
    virtual ~GXImageResourceProvider() = default;

    /// An empty image when `id` names none.
    virtual GXImage loadImageFromResource(const std::string& id) const = 0;
};

} // namespace QB
