// One line of plain text that acts like a link, is elided when room is short and shows a placeholder while empty.

#pragma once

#include <QLabel>

#include <optional>

namespace QB {

/// While nothing is connected to `clicked` this is a mere label. Otherwise Tab reaches it and Space or Return click it.
/// Presses go on to the parent, so a row is selected and dragged by its texts too; with Ctrl or Shift that is all.
class QBClickableTextField : public QLabel {
    Q_OBJECT

public:
    explicit QBClickableTextField(QWidget* parent = nullptr);

    /// Shown in grey while the text is empty.
    void setPlaceholderText(const QString& text);
    QString placeholderText() const { return _placeholderText; }

    /// An invalid colour, as at first, stands for the theme's value colour.
    void setTextColor(const QColor& color);
    QColor textColor() const;

    /// For a placeholder that has to stand out, as a missing value does. An invalid colour stands for grey.
    void setPlaceholderColor(const QColor& color);
    QColor placeholderColor() const;

    void setHasHoverEffect(bool hasEffect) { _hasHoverEffect = hasEffect; }
    bool hasHoverEffect() const { return _hasHoverEffect; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool hasAction() const;
    QString shownText() const;

    QString _placeholderText;
    QColor _textColor;
    QColor _placeholderColor;
    bool _hasHoverEffect = true;
    std::optional<QPoint> _pressPosition; ///< Set while a press may still become a click.
};

} // namespace QB
