// The editor of the list of IN. It only shows text and hands it back.

#pragma once

#include <QWidget>

namespace QB {

class QBColumnSelectionTextView;

/// Goes into a popover without margin. Ctrl+Return confirms.
class QBInListSelectionView : public QWidget {
    Q_OBJECT

public:
    explicit QBInListSelectionView(QWidget* parent = nullptr);

    QBColumnSelectionTextView* valueTextView() const { return _valueTextView; }

    QSize sizeHint() const override;

private:
    QBColumnSelectionTextView* _valueTextView;
};

} // namespace QB
