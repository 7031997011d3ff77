/*
 * Holds one document object, places it anew at each layout and scroll, and fires a trigger after
 * scrolling or a change of rect.
 */
#include "diagram/widgets/QBGXScrollView.h"

namespace QB::DiagramGX {

QBGXScrollView::QBGXScrollView() : _documentView(getContentObject().addChild(std::make_unique<QBGXObject>())) {}

void QBGXScrollView::setRect(const GXRect& rect)
{
    if (rect == getRect())
        return;
    GXVirtualScrollView::setRect(rect);
    _rectChanged.trigger();
}

void QBGXScrollView::customLayout()
{
    GXVirtualScrollView::customLayout();
    placeDocumentView();
}

void QBGXScrollView::contentOffsetChanged()
{
    placeDocumentView();
    _scrolled.trigger();
}

void QBGXScrollView::placeDocumentView()
{
    // Scrolling moves the document up: at an offset of 40 its top lies at -40.
    _documentView->setRect({0, -getContentOffsetY(), getRect().width(), getContentHeight()});
}

} // namespace QB::DiagramGX
