/*
 * Paints an icon centred in the widget, in its disabled look while the widget is disabled. The
 * icon is asked for its image at each paint, so no pixmap is kept.
 */
#include "controls/QBImageView.h"

#include <QPainter>

namespace QB {

QBImageView::QBImageView(const QIcon& image, QWidget* parent) : QWidget(parent), _image(image)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QBImageView::setImage(const QIcon& image)
{
    _image = image;
    updateGeometry();
    update();
}

QSize QBImageView::sizeHint() const
{
    // An icon that lists no sizes takes no room.
    return _image.availableSizes().value(0, {0, 0});
}

void QBImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    _image.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace QB
