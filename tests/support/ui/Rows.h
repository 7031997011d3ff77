// Reads and drives the rows of a list panel and the popovers that they open, as a user would.

#pragma once

#include "support/ui/Find.h"

#include <QWidget>

namespace QB::Testing {

using Texts = std::vector<std::string>;

/// The cell of a row, scrolled into sight. Throws if it has none.
QWidget* cellOf(QBTableView* table, int row);

/// What each row reads, placeholders included, indented by two blanks a level.
Texts rowTexts(QBTableView* table);

/// The texts in the warning colour, top to bottom.
Texts redTexts(QBTableView* table);
/// Those of one row's cell.
Texts redTextsOf(const QWidget* cell);

/// Clicks the text or button of a row that reads `text`. The buttons read "Add", "Add Bracket" and "Remove".
void clickInRow(QBTableView* table, int row, const QString& text, int occurrence = 0);

/// Clicks "Add" in the last row.
void clickAdd(QBTableView* table);

/// Right-clicks a row and chooses a command.
void chooseInRowMenu(QBTableView* table, int row, const QString& title);

/// The commands of a row's menu that are enabled. The menu is closed again.
Texts enabledCommands(QBTableView* table, int row);

/// Clicks a node in the tree of the innermost popover.
void pickNode(const QString& name, int occurrence = 0);

/// Types over the one-line editor of the innermost popover, and presses Return.
void enterLine(const QString& text);

/// Shows the picker's text tab, types over its text, and presses Ctrl+Return.
void enterCustomText(const QString& text);

/// Opens each editor that a value of a row has, and clicks away. Texts that toggle on a click are left alone.
/// Answers how many popovers there were.
int openAndLeaveEveryEditor(QBTableView* table);

} // namespace QB::Testing
