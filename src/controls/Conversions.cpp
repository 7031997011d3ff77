#include "controls/Conversions.h"

#include "core/base/Localized.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace QB {

namespace {

constexpr int MaxToolTipLength = 2000;

std::string translate(const char* key)
{
    return QCoreApplication::translate(TranslationContext, key).toStdString();
}

// Done when the library is loaded: the engine names its root layer before any widget exists.
[[maybe_unused]] const bool IsLookupInstalled = (setTextLookup(translate), true);

} // namespace

QString localizedText(const char* key)
{
    return toQString(localized(key));
}

QString runOn(const QString& text)
{
    // The indentation after a break would otherwise show as a gap.
    static const QRegularExpression lineBreak(R"(\s*[\r\n]\s*)");
    return QString(text).replace(lineBreak, " ").replace('\t', ' ');
}

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QString shown = text.size() > MaxToolTipLength ? text.left(MaxToolTipLength) + u'…' : text;
    return "<p style='white-space:pre-wrap'>" + shown.toHtmlEscaped() + "</p>";
}

} // namespace QB
