#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Saturate.h"

namespace {

constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
constexpr double inf = std::numeric_limits<double>::infinity();

// Money and counts worked out in floating point: every double, and every 64-bit count,
// lands in the range of int (a plain cast past it is undefined), truncated toward zero.
TEST(SaturatedInt, EveryValueLandsInTheRangeOfIntTruncatedTowardZero) {
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {std::nan(""), 0},  {-std::nan(""), 0},        {inf, most},          {-inf, least},
        {1e300, most},      {-1e300, least},           {2147483647.0, most}, {2147483648.0, most},
        {-2147483648.0, least}, {-2147483649.0, least}, {2147483646.9, 2147483646}, {2.9, 2},
        {-2.9, -2},         {-0.0, 0},                 {0.5, 0},
    };
    for (const Case c : cases) EXPECT_EQ(engine::SaturatedInt(c.value), c.expected) << c.value;
}

TEST(SaturatedInt, CountsPastTheRangeOfIntAreHeldAtItsEnds) {
    struct Case {
        std::int64_t value;
        int expected;
    };
    const Case cases[] = {
        {std::numeric_limits<std::int64_t>::max(), most}, {std::numeric_limits<std::int64_t>::min(), least},
        {std::int64_t(most) + 1, most}, {std::int64_t(least) - 1, least}, {most, most}, {least, least}, {-7, -7},
    };
    for (const Case c : cases) EXPECT_EQ(engine::SaturatedInt(c.value), c.expected) << c.value;
}

}  // namespace
