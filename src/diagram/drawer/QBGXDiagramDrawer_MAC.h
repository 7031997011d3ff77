// QBGXDiagramDrawer_MAC is the drawer that a window uses: it brings the context, the images and the context menus.
// Construct it, call `setupDiagram` once, and `setEngine` when the engine is known. It may outlive its view or not.
#pragma once

#include "diagram/drawer/QBGXDiagramDrawer.h"

namespace QB {

class QBEngine_MAC;
class QBGXDiagramDrawerUIOwner_MAC;
class QBGXUIView;

class QBGXDiagramDrawer_MAC : public QBGXDiagramDrawer {
public:
    QBGXDiagramDrawer_MAC();
    ~QBGXDiagramDrawer_MAC() override;

    void setupDiagram(QBGXUIView* view, const Callbacks& callbacks);
    /// The engine, which the menus' commands edit, outlives the drawer.
    void setEngine(QBEngine_MAC* engine) { _engine = engine; }
    QBEngine_MAC* engine() const { return _engine; }

    DiagramGX::QBGXContext& gxContext() const override { return *_context; }
    const GXImageResourceProvider& gxImageResourceProvider() const override { return *_imageResourceProvider; }

private:
    std::unique_ptr<DiagramGX::QBGXContext> _context;
    QBEngine_MAC* _engine = nullptr;
    std::unique_ptr<GXImageResourceProvider> _imageResourceProvider;
    std::unique_ptr<QBGXDiagramDrawerUIOwner_MAC> _uiOwner;
};

} // namespace QB
