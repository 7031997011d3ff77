/*
 * Lays out a horizontal row whose height is fixed to the size hint: a font 20 high asks for 20 + 2
 * * 8 = 36, which exceeds the minimum of 34.
 */
#include "controls/Bar.h"

#include <QHBoxLayout>

namespace QB {

namespace {

constexpr int MinimumHeight = 34;
constexpr int Padding = 8;

} // namespace

Bar::Bar(BorderEdge edge, QWidget* parent) : QBBaseView(parent), _row(new QHBoxLayout(this))
{
    setBorderEdge(edge);
    useThemeBorderColor();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The bordered side keeps one pixel free of the row's contents.
    _row->setContentsMargins(Padding, edge == TopEdge ? 1 : 0, Padding, edge == BottomEdge ? 1 : 0);
}

QSize Bar::sizeHint() const
{
    return QBBaseView::sizeHint().expandedTo({0, std::max(MinimumHeight, fontMetrics().height() + 2 * Padding)});
}

} // namespace QB
