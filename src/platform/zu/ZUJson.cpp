/*
 * Wraps a QJsonValue and relies on Qt's conversions, which give an empty object or array for a
 * value of another kind. Objects and arrays come back as copies, so a change is made on the copy
 * and stored again.
 */
#include "platform/zu/ZUJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>

namespace QB {

namespace {

QString keyOf(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

ZUJson::ZUJson(const std::string& text) : _value(QString::fromStdString(text)) {}

ZUJson::ZUJson(const std::vector<ZUJson>& elements)
{
    QJsonArray array;
    for (const ZUJson& element : elements)
        array.append(element._value);
    _value = array;
}

ZUJson ZUJson::wrap(QJsonValue value)
{
    ZUJson json;
    json._value = std::move(value);
    return json;
}

ZUJson ZUJson::parse(const std::string& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (document.isNull())
        return {};
    return document.isArray() ? wrap(document.array()) : wrap(document.object());
}

std::string ZUJson::serialize() const
{
    // A value that is neither array nor object is written as an empty object, `{}`.
    const QJsonDocument document = isArray() ? QJsonDocument(_value.toArray()) : QJsonDocument(_value.toObject());
    return document.toJson(QJsonDocument::Compact).toStdString();
}

ZUJson ZUJson::member(std::string_view key) const
{
    return wrap(_value.toObject().value(keyOf(key)));
}

void ZUJson::setMember(std::string_view key, const ZUJson& value)
{
    // A value of another kind is lost here, as the new member goes into an empty object.
    QJsonObject object = _value.toObject();
    object.insert(keyOf(key), value._value);
    _value = object;
}

std::vector<ZUJson> ZUJson::elements() const
{
    const QJsonArray array = _value.toArray();
    std::vector<ZUJson> elements;
    for (const QJsonValue element : array)
        elements.push_back(wrap(element));
    return elements;
}

std::optional<std::string> ZUJson::asString() const
{
    return _value.isString() ? std::optional(_value.toString().toStdString()) : std::nullopt;
}

std::optional<int> ZUJson::asInt() const
{
    if (!_value.isDouble())
        return std::nullopt;
    // Clamped before the cast, which is undefined for a double out of range: 3e9 gives INT_MAX,
    // and 2.9 gives 2.
    return static_cast<int>(std::clamp<double>(_value.toDouble(), INT_MIN, INT_MAX));
}

} // namespace QB
