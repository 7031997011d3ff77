#include "PreviewPanel.h"

#include <QCheckBox>

namespace QB::Host {

PreviewPanel::PreviewPanel() : _currentLayerOnly(new QCheckBox(tr("Layer only")))
{
    // Short, so that it fits beside the title in a narrow pane.
    _currentLayerOnly->setToolTip(tr("Show the SQL of the open subquery alone"));
    addAccessoryView(_currentLayerOnly);
    _currentLayerOnly->hide();
    connect(_currentLayerOnly, &QCheckBox::toggled, this, &PreviewPanel::setShowCurrentLayerOnly);
}

void PreviewPanel::setHasSubqueryControls(bool hasControls)
{
    _currentLayerOnly->setVisible(hasControls);
}

} // namespace QB::Host
