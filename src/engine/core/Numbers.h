#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Number text that reads and writes the same on every platform and standard library
/// (libc++ of the web build has no floating-point std::from_chars / std::to_chars).

/// The shortest text that reads back as `value`, as std::to_chars(first, last, value) writes
/// it: the fewer characters of fixed or scientific ("1e+05"), fixed on a tie; "inf", "-inf"
/// and "nan" for the rest.
std::string ShortestText(float value);
std::string ShortestText(double value);

/// Reads all of `text` as a decimal number, as std::from_chars does: no leading space or
/// '+', no hexadecimal. Returns false when it is not one (or not all of it).
bool ParseNumber(std::string_view text, double& value);
/// The same, read as a float directly (not through a double, which could round twice).
bool ParseNumber(std::string_view text, float& value);

}  // namespace engine
