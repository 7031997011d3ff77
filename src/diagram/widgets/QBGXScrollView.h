// QBGXScrollView scrolls a document object that is as wide as the view, and reports scrolling and resizing.
#pragma once

#include "core/base/QBEventTrigger.h"
#include "diagram/widgets/QBGXObject.h"
#include "platform/gx/GXVirtualScrollView.h"

namespace QB::DiagramGX {

class QBGXScrollView : public GXVirtualScrollView, public QBGXObjectMarginConstraintAddOn {
public:
    QBGXScrollView();

    QBGXObject& getDocumentView() const { return *_documentView; }
    void setRect(const GXRect& rect) override;

    QBEventTrigger<>& onScrolledEventTrigger() { return _scrolled; }
    QBEventTrigger<>& onRectChangedEventTrigger() { return _rectChanged; }

protected:
    void customLayout() override;
    void contentOffsetChanged() override;

private:
    void placeDocumentView();

    QBEventTrigger<> _scrolled;
    QBEventTrigger<> _rectChanged;
    QBGXObject* _documentView;
};

} // namespace QB::DiagramGX
