/*
 * Measures, elides and paints one line of text itself, and turns a press and release or a key into
 * clicked. Whether it acts as a link is not stored but asked of the signal's connections. sizeHint
 * and paintEvent both work on shownText, so what is measured is what is drawn. Mouse events that
 * make no click are left to the parent.
 */
#include "controls/QBClickableTextField.h"

#include "controls/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QtMath>

namespace QB {

namespace {

constexpr int Padding = 2;
constexpr int FocusRadius = 3;
constexpr int CharactersLeftWhenElided = 5;

/// More than any screen shows. An IN list may be megabytes long, and measuring it would take seconds.
constexpr int MaxShownCharacters = 1000;

} // namespace

QBClickableTextField::QBClickableTextField(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Never grows beyond the size hint, but may shrink to minimumSizeHint, where the text is
    // elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void QBClickableTextField::setPlaceholderText(const QString& text)
{
    _placeholderText = text;
    setAccessibleDescription(text);
    updateGeometry();
    update();
}

void QBClickableTextField::setTextColor(const QColor& color)
{
    _textColor = color;
    update();
}

QColor QBClickableTextField::textColor() const
{
    return _textColor.isValid() ? _textColor : Theme::valueColor();
}

void QBClickableTextField::setPlaceholderColor(const QColor& color)
{
    _placeholderColor = color;
    update();
}

QColor QBClickableTextField::placeholderColor() const
{
    return _placeholderColor.isValid() ? _placeholderColor : Theme::placeholderColor();
}

QSize QBClickableTextField::sizeHint() const
{
    // Rounded up, as a lost fraction would elide a text that fits: 40.3 becomes 41, the hint 45,
    // and paintEvent gets its 41 back after the padding.
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(shownText()));
    return QSize(textWidth, fontMetrics().height()).grownBy({Padding, Padding, Padding, Padding});
}

QSize QBClickableTextField::minimumSizeHint() const
{
    const int elidedWidth = CharactersLeftWhenElided * fontMetrics().averageCharWidth() + 2 * Padding;
    // With an average character of 7 the limit is 5 * 7 + 4 = 39. A shorter text keeps its own
    // smaller width, and the height is not limited.
    return sizeHint().boundedTo({elidedWidth, QWIDGETSIZE_MAX});
}

bool QBClickableTextField::event(QEvent* event)
{
    // A label that takes focus makes itself a text document when it is polished, to select its text with the keyboard.
    // This one paints and measures its line itself and selects nothing, and a long list makes hundreds of them.
    if (event->type() == QEvent::Polish)
        return QFrame::event(event);
    return QLabel::event(event);
}

void QBClickableTextField::connectNotify(const QMetaMethod& signal)
{
    // Connections to other signals leave the field a mere label, without focus or hand cursor.
    if (signal != QMetaMethod::fromSignal(&QBClickableTextField::clicked))
        return;
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void QBClickableTextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Theme::accentColor());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), FocusRadius, FocusRadius);
    }

    const bool isHovered = _hasHoverEffect && underMouse() && isEnabled() && hasAction();
    QFont shownFont = font();
    shownFont.setUnderline(isHovered);
    painter.setFont(shownFont);
    if (isHovered)
        painter.setPen(Theme::accentColor());
    else
        painter.setPen(text().isEmpty() || !isEnabled() ? placeholderColor() : textColor());

    const QRect area = rect().adjusted(Padding, 0, -Padding, 0);
    const QString line = QFontMetricsF(font()).elidedText(shownText(), Qt::ElideRight, area.width());
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, line);
}

void QBClickableTextField::mousePressEvent(QMouseEvent* event)
{
    // Cleared first, so a press with another button or with Ctrl or Shift also ends a click that
    // was pending.
    _pressPosition.reset();
    if (event->button() == Qt::LeftButton && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
        _pressPosition = event->pos();
    event->ignore();
}

void QBClickableTextField::mouseMoveEvent(QMouseEvent* event)
{
    // Once the mouse has gone too far the press is forgotten, and coming back does not make it a
    // click again.
    if (_pressPosition && (event->pos() - *_pressPosition).manhattanLength() > QApplication::startDragDistance())
        _pressPosition.reset();
    event->ignore();
}

void QBClickableTextField::mouseReleaseEvent(QMouseEvent* event)
{
    // The exchange stands first so that it runs whatever the other conditions say; no release
    // leaves a press pending.
    const bool isClick = std::exchange(_pressPosition, {}) && event->button() == Qt::LeftButton && hasAction();
    event->setAccepted(isClick);
    // The signal comes last, since a receiver may do anything, even delete this field.
    if (isClick)
        emit clicked();
}

void QBClickableTextField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool isClick = (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && hasAction();
    // Other keys, and these too while nothing is connected, go on to the parent.
    event->setAccepted(isClick);
    if (isClick)
        emit clicked();
}

bool QBClickableTextField::hasAction() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&QBClickableTextField::clicked));
}

QString QBClickableTextField::shownText() const
{
    QString line = text().isEmpty() ? _placeholderText : text().left(MaxShownCharacters);
    // Line breaks and tabs become spaces one for one, so a line feed and a tab between two words
    // give two spaces.
    for (QChar& character : line) {
        if (character.isSpace())
            character = ' ';
    }
    return line;
}

} // namespace QB
