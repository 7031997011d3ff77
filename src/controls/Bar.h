// The strips above and below the window's panes, all of one height so that their lines meet.

#pragma once

#include "controls/QBBaseView.h"

class QHBoxLayout;

namespace QB {

class Bar : public QBBaseView {
    Q_OBJECT

public:
    /// `edge` is the side on which it meets its pane.
    explicit Bar(BorderEdge edge = BottomEdge, QWidget* parent = nullptr);

    QHBoxLayout* row() const { return _row; }

    /// 34 points, unless the font needs more.
    QSize sizeHint() const override;

private:
    QHBoxLayout* _row;
};

} // namespace QB
