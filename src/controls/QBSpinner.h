// The small turning wheel that says that something is being loaded.

#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace QB {

/// Turns while it is visible. It starts hidden and lets clicks through.
class QBSpinner : public QWidget {
    Q_OBJECT

public:
    explicit QBSpinner(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QBasicTimer _timer;
    int _degrees = 0;
};

} // namespace QB
