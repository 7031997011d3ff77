/*
 * Fills a widget with one text view, without gaps, and reports a fixed preferred size for it.
 */
#include "editors/pickers/QBInListSelectionView.h"

#include "controls/Conversions.h"
#include "controls/Widgets.h"
#include "editors/pickers/QBColumnSelectionTextView.h"

#include <QVBoxLayout>

namespace QB {

namespace {

constexpr QSize PreferredSize(320, 140);

} // namespace

QBInListSelectionView::QBInListSelectionView(QWidget* parent)
    : QWidget(parent), _valueTextView(new QBColumnSelectionTextView)
{
    _valueTextView->setPlaceholderText(localizedText("Values, separated by commas"));
    stackWithoutGaps(new QVBoxLayout(this), {_valueTextView});
    // Focus given to the widget lands in the text view, which is where typing must go.
    setFocusProxy(_valueTextView);
}

QSize QBInListSelectionView::sizeHint() const
{
    return PreferredSize;
}

} // namespace QB
