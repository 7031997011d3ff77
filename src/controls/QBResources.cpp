/*
 * Turns SVG resources into icons that paint themselves on demand. A type is looked up in a table
 * of names, `imageNamed` loads and keeps the icon, and its `PaintedIcon` engine calls a stored
 * function for each painting. That function picks the ink for the current theme and gets its
 * pixels from `rendered`, which shares them through `QPixmapCache`. Stacked images use the same
 * engine with a function that paints two other icons.
 */
#include "controls/QBResources.h"

#include "controls/Theme.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <functional>
#include <span>

namespace QB {

namespace {

// The enum values of `QB16x16IconType` index this table, so both must keep the same order. The
// tables below depend on their enums in the same way.
constexpr const char* Names16x16[] = {
    "TB_Add",
    "TB_Add_Bracket",
    "TB_Path_Arrow",
    "TB_Expand_Left",
    "TB_Expand_Left_Selected",
    "TB_Expand_Right",
    "TB_Expand_Right_Selected",
    "OV_Query_Builder_Warning",
    "OV_Alias",
    "OV_Column",
    "OV_Database_On",
    "OV_Materialized_View",
    "OV_Query",
    "OV_Schema_On",
    "OV_Table",
    "OV_View",
    "OV_All_Fields",
};
constexpr const char* Names42x42[] = {
    "Edit_JOIN_COMMA", "Edit_JOIN_CROSS", "Edit_JOIN_Custom", "Edit_JOIN_FULL_OUTER",
    "Edit_JOIN_INNER", "Edit_JOIN_LEFT",  "Edit_JOIN_RIGHT",
};
constexpr const char* Names56x42[] = {"Edit_JOIN_Arrow"};
constexpr const char* CursorNames[] = {"Cursor_Resize_NE", "Cursor_Resize_SE"};

constexpr QRgb LightThemeInk = 0x555a60;
constexpr QRgb DarkThemeInk = 0xc9cdd2;
constexpr qreal DisabledOpacity = 0.35;

/// An icon that is painted whenever it is asked for, so that it follows the theme without anybody's help.
class PaintedIcon : public QIconEngine {
public:
    using Paint = std::function<void(QPainter&, const QRect&, QIcon::Mode)>;

    PaintedIcon(QSize size, Paint paint) : _size(size), _paint(std::move(paint)) {}

    QIconEngine* clone() const override { return new PaintedIcon(_size, _paint); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {_size}; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Fits the image into the space without distortion, also enlarging it: 56 by 42 asked for
        // at 28 by 28 gives 28 by 21.
        return _size.scaled(size, Qt::KeepAspectRatio);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The paint functions change opacity and transform, which must not leak into what the
        // caller draws next.
        painter->save();
        _paint(*painter, rect, mode);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(actualSize(size, mode, state));
        if (pixmap.isNull())
            return pixmap;
        // A new pixmap has undefined contents, so it is cleared before anything is drawn over it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        _paint(painter, pixmap.rect(), mode);
        return pixmap;
    }

private:
    QSize _size;
    Paint _paint;
};

/// Drawing SVG is slow next to copying pixels, and a list draws the same few images on every row.
QPixmap rendered(const QString& name, QByteArray svg, QSize size, const QColor& ink)
{
    // Whatever alters the pixels is in the key, as in "qb/TB_Add/32x32/#555a60". After a change of
    // theme the ink differs, and so another entry is used.
    const QString key = QString("qb/%1/%2x%3/%4").arg(name).arg(size.width()).arg(size.height()).arg(ink.name());
    QPixmap pixmap;
    if (size.isEmpty() || QPixmapCache::find(key, &pixmap))
        return pixmap;

    pixmap = QPixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The ink goes into the SVG text before it is parsed. `svg` is a copy, so the caller's bytes
    // keep their placeholder for the next colour.
    QSvgRenderer(svg.replace("currentColor", ink.name().toLatin1())).render(&painter);
    // The painter must let go of the pixmap before it is shared with the cache.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon loadImage(const QString& name)
{
    QFile file(":/qb/images/" + name + ".svg");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray svg = file.readAll();
    // Name and bytes are captured by value, because the icon outlives this call.
    const auto paint = [name, svg](QPainter& painter, const QRect& rect, QIcon::Mode mode) {
        // Multiplying keeps an opacity that the painter already has.
        if (mode == QIcon::Disabled)
            painter.setOpacity(painter.opacity() * DisabledOpacity);
        // Measures in device pixels, so a 16 by 16 rectangle under a scale of 2 is rendered at 32
        // by 32 and stays sharp.
        const QSize pixels = painter.deviceTransform().mapRect(QRectF(rect)).size().toSize();
        painter.drawPixmap(rect, rendered(name, svg, pixels, Theme::isDark() ? DarkThemeInk : LightThemeInk));
    };
    return QIcon(new PaintedIcon(QSvgRenderer(svg).defaultSize(), paint));
}

QIcon imageFromTable(std::span<const char* const> names, int type)
{
    // `std::ssize` is signed, so `type` is compared without turning into an unsigned number.
    return type >= 0 && type < std::ssize(names) ? QBResources::imageNamed(names[type]) : QIcon();
}

} // namespace

QIcon QBResources::imageNamed(const QString& name)
{
    static QHash<QString, QIcon> images;
    // A name that fails to load is kept too, as a null icon, and is not tried again.
    if (!images.contains(name))
        images.insert(name, loadImage(name));
    return images.value(name);
}

QIcon QBResources::qb16x16IconWithType(int type)
{
    return imageFromTable(Names16x16, type);
}

QIcon QBResources::qb42x42IconWithType(int type)
{
    return imageFromTable(Names42x42, type);
}

QIcon QBResources::qb56x42IconWithType(int type)
{
    return imageFromTable(Names56x42, type);
}

QIcon QBResources::qbCustomCursorWithType(int type)
{
    return imageFromTable(CursorNames, type);
}

QIcon QBResources::stackedImageForBaseImage(const QIcon& base, const QIcon& overlay, const QRect& overlayRect)
{
    if (base.isNull() || overlay.isNull())
        return base;

    // The base's own size is the coordinate system for both images. On a 42 by 42 base drawn at 84
    // by 84, an overlay of 16 by 16 at (26, 26) covers 32 by 32 at (52, 52).
    const QRect whole({}, base.availableSizes().value(0));
    const auto paint = [=](QPainter& painter, const QRect& rect, QIcon::Mode mode) {
        painter.translate(rect.topLeft());
        painter.scale(qreal(rect.width()) / whole.width(), qreal(rect.height()) / whole.height());
        base.paint(&painter, whole, Qt::AlignCenter, mode);
        overlay.paint(&painter, overlayRect.isNull() ? whole : overlayRect, Qt::AlignCenter, mode);
    };
    return QIcon(new PaintedIcon(whole.size(), paint));
}

} // namespace QB
