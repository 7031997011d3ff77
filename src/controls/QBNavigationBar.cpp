/*
 * Builds a row of clickable names with arrows between them, and replaces the whole row whenever
 * new names are set. A click does not change the row; it posts a notification that carries the
 * position of the name, counted from 0 at the root.
 */
#include "controls/QBNavigationBar.h"

#include "controls/Notifications.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBImageView.h"
#include "controls/QBResources.h"
#include "controls/QBSidewaysScrollArea.h"

#include <QHBoxLayout>

namespace QB {

QBNavigationBar::QBNavigationBar(QWidget* parent)
    : QWidget(parent), _scrollArea(new QBSidewaysScrollArea(Qt::AlignLeft))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(_scrollArea);
}

void QBNavigationBar::setLayerNames(const QStringList& names)
{
    _layerNames = names;
    _scrollArea->removeWidgetsFrom(0);
    for (int layer = 0; layer < names.size(); ++layer) {
        // The arrow goes before each name but the first, so three names get two arrows.
        if (layer > 0)
            _scrollArea->row()->addWidget(new QBImageView(QBResources::qb16x16IconWithType(QB16x16IconTypePathArrow)));

        auto* link = new QBClickableTextField;
        link->setText(names[layer]);
        link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The last name is where the user is, and the others lead back.
        if (layer == names.size() - 1) {
            QFont current = link->font();
            current.setBold(true);
            link->setFont(current);
        }
        // `layer` is captured by value, since the loop has moved on by the time of a click.
        connect(link, &QBClickableTextField::clicked, this, [this, layer] {
            postNotification(QBNavigationBarLayerClickedNotification, this,
                             {{QBNavigationBarLayerKey, QBVariant(layer)}});
        });
        _scrollArea->row()->addWidget(link);
        link->show();
        // Each call replaces the one before, so the last name is the one that stays in view.
        _scrollArea->keepVisible(link);
    }
}

} // namespace QB
