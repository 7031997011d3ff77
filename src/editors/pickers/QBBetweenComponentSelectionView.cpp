/*
 * Holds two text fields joined by the word AND and reports only the bounds whose text has been
 * altered. The constructor keeps the starting texts, changedValue compares the fields with them on
 * demand, and eventFilter decides whether Return moves on to the second field.
 */
#include "editors/pickers/QBBetweenComponentSelectionView.h"

#include "controls/Conversions.h"
#include "controls/QBPopoverTextField.h"
#include "controls/Widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace QB {

QBBetweenComponentSelectionView::QBBetweenComponentSelectionView(const std::string& beginValue,
                                                                 const std::string& endValue, QWidget* parent)
    : QWidget(parent), _fields{new QBPopoverTextField, new QBPopoverTextField}, _initialTexts{toQString(beginValue),
                                                                                              toQString(endValue)}
{
    const std::array names{localizedText("Lower bound"), localizedText("Upper bound")};
    for (std::size_t bound = 0; bound < BoundCount; ++bound) {
        _fields[bound]->setText(_initialTexts[bound]);
        _fields[bound]->setPlaceholderText(names[bound]);
        _fields[bound]->setAccessibleName(names[bound]);
    }
    // Only the first field is filtered, so Return in the second one takes its usual way.
    _fields.front()->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(_fields.front());
    layout->addWidget(new QLabel(localizedText("AND")));
    layout->addWidget(_fields.back());
}

std::optional<std::string> QBBetweenComponentSelectionView::changedValue(std::size_t bound) const
{
    // The checked access rejects a bound of 2 or more before the unchecked index below is reached.
    // Typing a text and restoring it counts as no change.
    const QString text = _fields.at(bound)->text();
    return text == _initialTexts[bound] ? std::nullopt : std::optional(text.toStdString());
}

bool QBBetweenComponentSelectionView::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isReturnKey(*static_cast<QKeyEvent*>(event)) ||
        !_fields.back()->text().isEmpty())
        return false;
    // Returning true after this keeps the first field from seeing the key, so Return does not
    // confirm while the upper bound is empty.
    _fields.back()->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace QB
