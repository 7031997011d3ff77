// The flat icon buttons of bars and rows.

#pragma once

#include <QToolButton>

namespace QB {

/// An icon button that can keep its place, and still take clicks, while it draws nothing.
class QBButton : public QToolButton {
    Q_OBJECT

public:
    /// Starts with its content hidden. `name` is the tooltip and the accessible name.
    QBButton(const QIcon& icon, const QString& name, QWidget* parent = nullptr);

    /// While the button has the keyboard focus it is drawn in any case.
    void setContentVisible(bool visible);
    bool contentVisible() const { return _contentVisible; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _contentVisible = false;
};

/// A `QBButton` whose content is visible.
QBButton* makeIconButton(const QIcon& icon, const QString& name, QWidget* parent = nullptr);

} // namespace QB
