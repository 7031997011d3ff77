/*
 * Creates the context and images on construction, and adds the menus once a view is given.
 */
#include "diagram/drawer/QBGXDiagramDrawer_MAC.h"

#include "diagram/QBGXContext.h"
#include "diagram/drawer/QBGXDiagramDrawerUIOwner_MAC.h"
#include "diagram/drawer/QBGXImageResourceProvider_MAC.h"
#include "diagram/drawer/QBGXUIView.h"

namespace QB {

QBGXDiagramDrawer_MAC::QBGXDiagramDrawer_MAC()
    : _context(std::make_unique<DiagramGX::QBGXContext>()),
      _imageResourceProvider(std::make_unique<DiagramGX::QBGXImageResourceProvider_MAC>())
{}

QBGXDiagramDrawer_MAC::~QBGXDiagramDrawer_MAC() = default;

void QBGXDiagramDrawer_MAC::setupDiagram(QBGXUIView* view, const Callbacks& callbacks)
{
    QBGXDiagramDrawer::setupDiagram(*view, callbacks);
    // Comes after the base setup, because the owner's menus and theme handler use the diagram
    // created there.
    _uiOwner = std::make_unique<QBGXDiagramDrawerUIOwner_MAC>(*this, *view);
}

} // namespace QB
