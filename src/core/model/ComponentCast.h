// A test of a component's class that costs no walk through the hierarchy.
#pragma once

#include <type_traits>
#include <typeinfo>

namespace QB {

/// `component` as a `T`, or null when it is of another class or null. No class derives from `T`, so its type alone
/// tells, and the writer and the checks ask this of every name and operand.
template <class T, class From>
auto exactCast(From* component)
{
    static_assert(std::is_final_v<T>, "a class that others derive from needs a dynamic_cast");
    using Target = std::conditional_t<std::is_const_v<From>, const T, T>;
    return component && typeid(*component) == typeid(T) ? static_cast<Target*>(component) : nullptr;
}

} // namespace QB
