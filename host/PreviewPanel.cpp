#include "PreviewPanel.h"

#include <QCheckBox>

namespace QB::Host {

PreviewPanel::PreviewPanel() : _currentLayerOnly(new QCheckBox(tr("Current layer only")))
{
    addAccessoryView(_currentLayerOnly);
    _currentLayerOnly->hide();
    connect(_currentLayerOnly, &QCheckBox::toggled, this, &PreviewPanel::setShowCurrentLayerOnly);
}

void PreviewPanel::setHasSubqueryControls(bool hasControls)
{
    _currentLayerOnly->setVisible(hasControls);
}

} // namespace QB::Host
