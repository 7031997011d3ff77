// Shows an image of `QBResources`. Unlike a label with a pixmap it follows the theme and the screen.

#pragma once

#include <QIcon>
#include <QWidget>

namespace QB {

class QBImageView : public QWidget {
    Q_OBJECT

public:
    /// Has the image's own size until it is given another fixed one.
    explicit QBImageView(const QIcon& image, QWidget* parent = nullptr);

    void setImage(const QIcon& image);
    const QIcon& image() const { return _image; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon _image;
};

} // namespace QB
