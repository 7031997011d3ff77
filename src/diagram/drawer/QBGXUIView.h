// QBGXUIView is the widget that the diagram panel places and hands to its drawer.
#pragma once

#include "platform/gx/GXUIScrollView.h"

namespace QB {

/// It keeps its room in a layout while hidden, so a point dropped on the empty diagram maps into `documentView()`.
class QBGXUIView : public GXUIScrollView {
    Q_OBJECT

public:
    explicit QBGXUIView(QWidget* parent = nullptr);
};

} // namespace QB
