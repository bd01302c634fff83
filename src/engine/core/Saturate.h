#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

/// `value` truncated toward zero and held within the range of int; NaN is 0. For values
/// computed in floating point from authored numbers, where a plain cast past the range is undefined.
inline int SaturatedInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

/// `value` held within the range of int.
inline int SaturatedInt(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

}  // namespace engine
