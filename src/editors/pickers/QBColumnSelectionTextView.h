// The editor for SQL text of several lines in a popover.

#pragma once

#include <QPlainTextEdit>

namespace QB {

/// Return breaks the line, Ctrl+Return closes the popover as confirmed, and Tab moves on. It can be a popover's whole
/// content, without margin.
class QBColumnSelectionTextView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit QBColumnSelectionTextView(QWidget* parent = nullptr);

    /// Shows the text, line breaks included, with the cursor at its end.
    void setString(const std::string& text);

    /// Until the user changes the text, byte for byte what was set.
    std::string string() const;
    bool isChanged() const;

    /// Selects a part of `string()`, counted in bytes, and shows it; all of the text for a range that is none.
    void selectBytes(int start, int length);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;

    std::string _initialString;
    QString _initialShownText;
};

} // namespace QB
