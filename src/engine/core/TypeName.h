#pragma once

#include <string>
#include <string_view>

namespace engine {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    // "... [with T = ns::Type; std::string_view = ...]" under g++ and clang.
    std::string_view pretty = __PRETTY_FUNCTION__;
    const auto start = pretty.find("T = ") + 4;
    const auto end = pretty.find_first_of(";]", start);
    return pretty.substr(start, end - start);
}
}  // namespace detail

/// The namespace-qualified name of `T` with "." between the parts ("GameAssets.Scripts.ThrowableItems").
template <class T>
std::string FullTypeName() {
    std::string name(detail::RawTypeName<T>());
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

/// The type's name without its namespace ("ThrowableItems").
template <class T>
std::string SimpleTypeName() {
    const std::string_view raw = detail::RawTypeName<T>();
    const auto colon = raw.rfind("::");
    return std::string(colon == std::string_view::npos ? raw : raw.substr(colon + 2));
}

}  // namespace engine
