// The tagged value of notice payloads and property maps. It owns its text, and never what its pointer points to.
// A getter of another type than the value's gives the empty value of its own type.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace QB {

class QBVariant {
public:
    enum ValueType : int { Null, String, Int, Float, Double, Pointer };

    QBVariant() = default;
    QBVariant(std::string value) : _value(std::move(value)) {}
    QBVariant(const char* value) : _value(std::string(value ? value : "")) {}
    QBVariant(int value) : _value(value) {}
    QBVariant(float value) : _value(value) {}
    QBVariant(double value) : _value(value) {}
    QBVariant(const void* value) : _value(const_cast<void*>(value)) {}

    void copyValue(const QBVariant& other) { _value = other._value; }
    void setStringValue(std::string value) { _value = std::move(value); }
    void setIntValue(int value) { _value = value; }
    void setFloatValue(float value) { _value = value; }
    void setDoubleValue(double value) { _value = value; }
    void setPointerValue(void* value) { _value = value; }

    /// Empties the value and keeps its type.
    void cleanUpValue();

    bool isNull() const { return valueType() == Null; }
    ValueType valueType() const { return static_cast<ValueType>(_value.index()); }

    std::string stringValue() const;
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    void* pointerValue() const;

    bool operator==(const QBVariant& other) const;

private:
    std::variant<std::monostate, std::string, int, float, double, void*> _value; ///< in the order of ValueType
};

using PropertyMap = std::map<std::string, QBVariant>;

} // namespace QB
