// One tab of a `QBTabBarView`: a title, perhaps an image, and a blue fill while selected or hovered.

#pragma once

#include <QAbstractButton>

namespace QB {

class QBBlueGlowTabBarButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit QBBlueGlowTabBarButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace QB
