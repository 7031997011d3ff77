// A row of buttons that scrolls sideways, by any wheel and without scroll bars, when it is wider than its bar.

#pragma once

#include <QPointer>
#include <QScrollArea>

class QHBoxLayout;

namespace QB {

class QBSidewaysScrollArea : public QScrollArea {
    Q_OBJECT

public:
    /// `alignment` places the row while it fits.
    explicit QBSidewaysScrollArea(Qt::Alignment alignment, QWidget* parent = nullptr);

    QHBoxLayout* row() const { return _row; }

    /// Takes the widgets from `index` on out of the row. They are deleted later, as one may be inside its own click.
    void removeWidgetsFrom(int index);

    /// Scrolls until all of `widget` is seen, and keeps it so while the row or the bar change their size.
    void keepVisible(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void scrollToKeptWidget();

    QHBoxLayout* _row;
    QPointer<QWidget> _keptVisible;
};

} // namespace QB
