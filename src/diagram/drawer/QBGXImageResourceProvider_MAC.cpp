/*
 * Looks up an icon by its resource id and reports its first available size, or 0 by 0 when it
 * lists none.
 */
#include "diagram/drawer/QBGXImageResourceProvider_MAC.h"

#include "controls/QBResources.h"

namespace QB::DiagramGX {

GXImage QBGXImageResourceProvider_MAC::loadImageFromResource(const std::string& id) const
{
    const QIcon icon =
        QBResources::imageNamed(id == ResID_BtnSubqueryEdit ? "TB_Subquery_Edit" : QString::fromStdString(id));
    return {icon, icon.availableSizes().value(0, {0, 0})};
}

} // namespace QB::DiagramGX
