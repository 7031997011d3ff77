/*
 * Fills the whole content area with the field list, titles the body with the object's name, and
 * picks a fixed colour set by the object's type.
 */
#include "diagram/items/QBGXDatabaseItemBody.h"

#include <utility>

namespace QB::DiagramGX {

namespace {

constexpr GXSize InitialSize(150, 170);

} // namespace

QBGXDatabaseItemBody::QBGXDatabaseItemBody() : QBGXBaseItemBody(InitialSize)
{
    addFieldViewToArea(contentArea());
}

void QBGXDatabaseItemBody::setObjectName(const std::string& name)
{
    _objectName = name;
    setRequireToVerifyLayout();
}

void QBGXDatabaseItemBody::setDatabaseObjectType(DatabaseObjectType type)
{
    // The new type is stored and compared with the old one in one step, so setting the same type
    // again asks for no layout or repaint.
    if (std::exchange(_type, type) == type)
        return;
    setRequireToVerifyLayout();
    invalidate();
}

const QBGXBaseItemBody::ColorSettings& QBGXDatabaseItemBody::colorSettings() const
{
    static const ColorSettings table{.frame = {55, 131, 192}, .band = {55, 131, 192}, .text = Qt::white};
    static const ColorSettings view{
        .frame = {100, 181, 246}, .band = {192, 225, 249}, .text = Qt::black, .dash = {4, 2}};
    static const ColorSettings materializedView{
        .frame = {241, 113, 79}, .band = {241, 113, 79}, .text = Qt::white, .dash = {4, 2}};

    switch (_type) {
    case DatabaseObjectType::Table:
        return table;
    case DatabaseObjectType::View:
        return view;
    case DatabaseObjectType::MaterializedView:
        return materializedView;
    // Without a default label a compiler can warn when a new type has no colours here. Unknown
    // leaves the switch for the neutral set.
    case DatabaseObjectType::Unknown:
        break;
    }
    return neutralColors();
}

} // namespace QB::DiagramGX
