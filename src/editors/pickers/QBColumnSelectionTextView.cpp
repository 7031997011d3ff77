#include "editors/pickers/QBColumnSelectionTextView.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/Widgets.h"

#include <QFontDatabase>
#include <QKeyEvent>

namespace QB {

namespace {

constexpr QSize PreferredSize(400, 200);
constexpr int TextMargin = 8;
constexpr int TabWidth = 4;

} // namespace

QBColumnSelectionTextView::QBColumnSelectionTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(NoFrame);
    setTabChangesFocus(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setTabStopDistance(TabWidth * fontMetrics().horizontalAdvance(' '));
    document()->setDocumentMargin(TextMargin);
    setPlaceholderText(localizedText("Ctrl+Return confirms"));
}

void QBColumnSelectionTextView::setString(const std::string& text)
{
    setPlainText(toQString(text));
    moveCursor(QTextCursor::End);
    _initialString = text;
    _initialShownText = shownText();
}

std::string QBColumnSelectionTextView::string() const
{
    return isChanged() ? shownText().toStdString() : _initialString;
}

bool QBColumnSelectionTextView::isChanged() const
{
    return shownText() != _initialShownText;
}

QSize QBColumnSelectionTextView::sizeHint() const
{
    return PreferredSize;
}

void QBColumnSelectionTextView::keyPressEvent(QKeyEvent* event)
{
    if (isReturnKey(*event) && event->modifiers().testFlag(Qt::ControlModifier))
        postNotification(QBColumnSelectionTextViewDidEndEditingNotification, this);
    else
        QPlainTextEdit::keyPressEvent(event);
}

QString QBColumnSelectionTextView::shownText() const
{
    // `toPlainText` would turn a no-break space, which may stand in a literal, into a blank.
    return document()->toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

} // namespace QB
