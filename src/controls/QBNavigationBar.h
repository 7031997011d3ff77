// The breadcrumb of query layers. It shows the names it is given and reports clicks; it knows no engine.

#pragma once

#include <QStringList>
#include <QWidget>

namespace QB {

class QBSidewaysScrollArea;

/// A click on a name posts `QBNavigationBarLayerClickedNotification` with the bar as its object.
class QBNavigationBar : public QWidget {
    Q_OBJECT

public:
    explicit QBNavigationBar(QWidget* parent = nullptr);

    /// From the root query to the current layer.
    void setLayerNames(const QStringList& names);
    const QStringList& layerNames() const { return _layerNames; }

private:
    QBSidewaysScrollArea* _scrollArea;
    QStringList _layerNames;
};

} // namespace QB
