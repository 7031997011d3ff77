#pragma once

#include "window/QBQueryPreviewBasicPanelViewController.h"

class QCheckBox;

namespace QB::Host {

/// The library's preview, with a switch that shows an open subquery by itself.
class PreviewPanel : public QBQueryPreviewBasicPanelViewController {
public:
    PreviewPanel();

    void setHasSubqueryControls(bool hasControls) override;

private:
    QCheckBox* _currentLayerOnly;
};

} // namespace QB::Host
