// A plain view with a background and a border on any of its edges: what bars and separators are made of.

#pragma once

#include <QWidget>

namespace QB {

class QBBaseView : public QWidget {
    Q_OBJECT

public:
    enum BorderEdge { LeftEdge = 1, BottomEdge = 2, RightEdge = 4, TopEdge = 8, AllEdges = 15 };

    explicit QBBaseView(QWidget* parent = nullptr);

    /// A vertical line, one point wide.
    static QBBaseView* seperatorView(int height, QWidget* parent = nullptr);

    /// An invalid colour, as at first, draws nothing.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return _backgroundColor; }
    void setBorderColor(const QColor& color);
    QColor borderColor() const { return _borderColor; }

    /// Draws the border in the colour of the theme, whichever that is at the time, until `setBorderColor`.
    void useThemeBorderColor();

    /// A combination of `BorderEdge` values.
    void setBorderEdge(int edges);
    int borderEdge() const { return _borderEdge; }

    /// The size hint; -1 in a direction leaves it to the layout.
    void setIntrinsicContentSize(QSize size);
    QSize intrinsicContentSize() const { return _intrinsicContentSize; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void announceWindow();

    QColor _backgroundColor;
    QColor _borderColor;
    bool _hasThemeBorder = false;
    int _borderEdge = AllEdges;
    QSize _intrinsicContentSize;
    const QWidget* _announcedWindow = nullptr; ///< Only ever compared.
};

} // namespace QB
