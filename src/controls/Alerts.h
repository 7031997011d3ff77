// Questions with two answers, shown over their window without blocking the caller.

#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace QB {

/// To be shown with `open()`; deletes itself. The first button has the accept role and takes Return, the second has
/// the reject role and takes Escape.
QMessageBox* alertWithTitle(QWidget* parent, const QString& title, const QString& firstButtonTitle,
                            const QString& secondButtonTitle, const QString& informativeText);

QMessageBox* okCancelAlertWithTitle(QWidget* parent, const QString& title, const QString& informativeText);

/// Gives Return to the second button too, and leaves the first one the initial letter of its title.
void makeAlternativeButtonDefault(QMessageBox& alert);

} // namespace QB
