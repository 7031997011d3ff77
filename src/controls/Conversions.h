// Between the core's UTF-8 strings, texts and colours and those of Qt.

#pragma once

#include "core/base/Color.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace QB {

/// Keeps NUL characters. The way back is `QString::toStdString`.
inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QColor toQColor(Color::RGB rgb)
{
    return QColor(QRgb(rgb));
}

/// The context in which translators find every text, those of the core included, under its English wording.
inline constexpr char TranslationContext[] = "QB";

/// The user's text for an English key: `localized` as a `QString`.
QString localizedText(const char* key);

/// A text laid out on lines, run on as one: each line break, with the blanks around it, and each tab is one blank.
QString runOn(const QString& text);

/// A tooltip that shows `text` as it stands, line breaks included, however much it may look like markup.
QString plainToolTip(const QString& text);

} // namespace QB
