// The editor of the two bounds of BETWEEN. It only shows text and hands it back.

#pragma once

#include <QWidget>

#include <array>
#include <optional>

namespace QB {

class QBPopoverTextField;

/// Goes into a popover with margin. Return in the first field leads to an empty second one, and otherwise confirms.
class QBBetweenComponentSelectionView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t BoundCount = 2;

    QBBetweenComponentSelectionView(const std::string& beginValue, const std::string& endValue,
                                    QWidget* parent = nullptr);

    /// The text of the lower (0) or upper (1) bound, if the user has changed it.
    std::optional<std::string> changedValue(std::size_t bound) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QBPopoverTextField*, BoundCount> _fields;
    std::array<QString, BoundCount> _initialTexts;
};

} // namespace QB
