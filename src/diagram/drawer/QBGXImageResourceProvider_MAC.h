// QBGXImageResourceProvider_MAC gives the diagram the named images of the user interface.
#pragma once

#include "platform/gx/GXImageResourceProvider.h"

namespace QB::DiagramGX {

inline constexpr char ResID_BtnSubqueryEdit[] = "ResID_BtnSubqueryEdit";

class QBGXImageResourceProvider_MAC : public GXImageResourceProvider {
public:
    /// An id other than the one above is taken as the image's name.
    GXImage loadImageFromResource(const std::string& id) const override;
};

} // namespace QB::DiagramGX
