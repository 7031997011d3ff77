/*
 * Edits multi-line SQL while keeping the text it was given apart from the text the document shows.
 * Setting a string records both forms; reading it back returns the original until the shown form
 * differs. Byte ranges are translated to cursor positions through the same string, and painting
 * adds a hint on how to confirm where space allows.
 */
#include "editors/pickers/QBColumnSelectionTextView.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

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

    // The hint comes and goes outside the lines that were edited.
    connect(this, &QPlainTextEdit::textChanged, viewport(), qOverload<>(&QWidget::update));
}

void QBColumnSelectionTextView::setString(const std::string& text)
{
    setPlainText(toQString(text));
    moveCursor(QTextCursor::End);
    _initialString = text;
    // Read back from the document instead of converted from the input, because the document may
    // normalize line breaks. Comparing against the raw input could then report a change that no
    // one made.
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

// Cursor positions count UTF-16 units, so both ends are converted by measuring the text before
// them. With "é=1", start 2 and length 1 become positions 1 and 2, which selects the equals sign.
void QBColumnSelectionTextView::selectBytes(int start, int length)
{
    const std::string text = string();
    if (start < 0 || start > std::ssize(text)) {
        start = 0;
        length = static_cast<int>(text.size());
    }
    // A range that runs past the end is cut there. A start equal to the size is allowed and leaves
    // an empty selection at the end.
    length = std::min(length, static_cast<int>(text.size()) - start);
    const auto charactersIn = [&](int bytes) { return static_cast<int>(toQString(text.substr(0, bytes)).size()); };
    QTextCursor cursor(document());
    cursor.setPosition(charactersIn(start));
    cursor.setPosition(charactersIn(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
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

void QBColumnSelectionTextView::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);

    // The way to confirm stands in the corner for as long as the text leaves room for it.
    QPainter painter(viewport());
    painter.setFont(QGuiApplication::font());
    painter.setPen(Theme::placeholderColor());
    const QRect area = viewport()->rect().marginsRemoved(QMargins() + TextMargin);
    // The bottom of the last block in viewport coordinates, scrolling included. In a viewport 200
    // high the area's bottom is 191, so a hint 16 high is drawn only while the text ends at 175 or
    // above.
    const qreal textEnd = blockBoundingGeometry(document()->lastBlock()).translated(contentOffset()).bottom();
    if (verticalScrollBar()->maximum() == 0 && textEnd + painter.fontMetrics().height() <= area.bottom())
        painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, localizedText("Ctrl+Return confirms"));
}

QString QBColumnSelectionTextView::shownText() const
{
    // `toPlainText` would turn a no-break space, which may stand in a literal, into a blank.
    return document()->toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

} // namespace QB
