/*
 * Reads and empties the tagged value without ever converting between types: the int 3 read as a
 * string gives "".
 */
#include "core/base/QBVariant.h"

namespace QB {

namespace {

template <class T, class Variant>
T valueOrEmpty(const Variant& variant)
{
    const T* value = std::get_if<T>(&variant);
    return value ? *value : T{};
}

} // namespace

void QBVariant::cleanUpValue()
{
    // Assigns within the alternative now held, so the int 7 becomes the int 0, not null.
    std::visit([]<class T>(T& value) { value = T{}; }, _value);
}

std::string QBVariant::stringValue() const
{
    return valueOrEmpty<std::string>(_value);
}

int QBVariant::intValue() const
{
    return valueOrEmpty<int>(_value);
}

float QBVariant::floatValue() const
{
    return valueOrEmpty<float>(_value);
}

double QBVariant::doubleValue() const
{
    return valueOrEmpty<double>(_value);
}

void* QBVariant::pointerValue() const
{
    return valueOrEmpty<void*>(_value);
}

// Types must match too: the int 1 differs from the double 1.0.
bool QBVariant::operator==(const QBVariant& other) const = default;

} // namespace QB
