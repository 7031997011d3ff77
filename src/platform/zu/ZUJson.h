// ZUJson is a JSON value of any kind. Reading never fails: what is missing or of another kind reads as nothing.
#pragma once

#include <QJsonValue>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QB {

class ZUJson {
public:
    /// Null.
    ZUJson() = default;
    ZUJson(int number) : _value(number) {}
    ZUJson(const std::string& text);
    ZUJson(const std::vector<ZUJson>& elements);

    /// Null when `text` is not a JSON object or array.
    static ZUJson parse(const std::string& text);
    /// The text of an object or array.
    std::string serialize() const;

    bool isArray() const { return _value.isArray(); }

    ZUJson member(std::string_view key) const;
    /// Makes the value an object if it is none.
    void setMember(std::string_view key, const ZUJson& value);
    std::vector<ZUJson> elements() const;
    std::optional<std::string> asString() const;
    /// Any number, truncated and brought into the range of an `int`.
    std::optional<int> asInt() const;

    bool operator==(const ZUJson& other) const { return _value == other._value; }

private:
    static ZUJson wrap(QJsonValue value);

    QJsonValue _value;
};

} // namespace QB
