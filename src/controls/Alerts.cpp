/*
 * Builds two-button warning boxes and returns them unshown. `makeAlternativeButtonDefault` works
 * on a finished box and finds both buttons through the default and escape roles that
 * `alertWithTitle` gave them.
 */
#include "controls/Alerts.h"

#include "controls/Conversions.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace QB {

namespace {

/// Qt sizes a box by its title, which is a word or two, and would wrap a sentence after every few words.
constexpr int InformativeTextWidthInCharacters = 60;

} // namespace

QMessageBox* alertWithTitle(QWidget* parent, const QString& title, const QString& firstButtonTitle,
                            const QString& secondButtonTitle, const QString& informativeText)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent);
    // The box is gone once it closes, so a caller must not keep the pointer beyond that.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setAttribute(Qt::WA_WindowPropagation);
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(informativeText);
    // Qt creates this label when it is given an informative text, so the search has to follow
    // `setInformativeText`. If nothing is found, Qt's own width stands.
    if (auto* label = alert->findChild<QLabel*>("qt_msgbox_informativelabel")) {
        const QFontMetrics metrics = label->fontMetrics();
        // A short text asks only for its own width; a longer one wraps at about 60 average
        // characters.
        label->setMinimumWidth(std::min(metrics.horizontalAdvance(informativeText),
                                        InformativeTextWidthInCharacters * metrics.averageCharWidth()));
    }

    QPushButton* first = alert->addButton(firstButtonTitle, QMessageBox::AcceptRole);
    QPushButton* second = alert->addButton(secondButtonTitle, QMessageBox::RejectRole);
    alert->setDefaultButton(first);
    alert->setEscapeButton(second);
    return alert;
}

QMessageBox* okCancelAlertWithTitle(QWidget* parent, const QString& title, const QString& informativeText)
{
    return alertWithTitle(parent, title, localizedText("OK"), localizedText("Cancel"), informativeText);
}

void makeAlternativeButtonDefault(QMessageBox& alert)
{
    // Read before the default changes below, since afterwards this would answer the second button.
    QPushButton* first = alert.defaultButton();
    // A button titled "Replace" gets the bare key R, without a modifier.
    first->setShortcut(QKeySequence(first->text().left(1)));
    alert.setDefaultButton(qobject_cast<QPushButton*>(alert.escapeButton()));
}

} // namespace QB
