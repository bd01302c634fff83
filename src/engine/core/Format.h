#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One argument of a composite format.
using FormatArg = std::variant<int, long, float, double, bool, std::string>;

/// Composite formatting: "{0}" is the argument's default text (floats in their
/// shortest round-trip form), "{0:F1}" fixed point with one decimal. The decimal
/// separator is that of the user's number format (the C++ locale of the environment).
/// Throws std::invalid_argument for a format that does not fit `args` (an unclosed '{', an
/// index that is not a number or has no argument, a count of decimals that is not 0 to 99).
std::string FormatList(std::string_view format, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view format, Args&&... args) {
    return FormatList(format, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

/// The decimal separator of the user's number format.
char DecimalSeparator();
/// Replaces the separator used by Format (tests, and the window's settings).
void SetDecimalSeparator(char separator);

}  // namespace engine
