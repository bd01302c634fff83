/*
 * Pins the conversion between numbers and text in both directions. ShortestText is checked against
 * a table and, where the standard library offers floating-point std::to_chars, against its output
 * for pseudo-random values. ParseNumber is checked for what it accepts and what it refuses.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/Numbers.h"

namespace {

TEST(Numbers, ShortestTextOfKnownValues) {
    struct Case {
        double value;
        bool asFloat;
        const char* expected;
    };
    // The float or double overload decides how many digits are needed: 91.66667 is enough to
    // identify that float, though not the double. Scientific form is used only when shorter: 1e+05
    // beats 100000, while 0.001 ties with 1e-03 and stays plain.
    const Case cases[] = {
        {0.25, true, "0.25"},        {91.66667175292969, true, "91.66667"}, {50, true, "50"},
        {100000, true, "1e+05"},     {123456, true, "123456"},              {0.0001, true, "1e-04"},
        {0.001, true, "0.001"},    {-1.5, true, "-1.5"},                  {0, true, "0"},
        {0.1, false, "0.1"},         {1e21, false, "1e+21"},                {16777216, true, "16777216"},
        {3.4028234663852886e38, true, "3.4028235e+38"},                     {1.0 / 3.0, false, "0.3333333333333333"},
        {INFINITY, true, "inf"},     {-INFINITY, false, "-inf"},            {NAN, true, "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.asFloat ? engine::ShortestText(static_cast<float>(c.value)) : engine::ShortestText(c.value), c.expected);
    }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has it, the portable text is std::to_chars's, bit for bit.
TEST(Numbers, ShortestTextMatchesToCharsOnRandomValues) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced from the
    // printed bits.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        float f;
        // Copying raw bits spreads the samples over all exponents, including subnormals;
        // infinities and NaNs are skipped next.
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
        // std::to_chars writes no terminating zero, so the string is cut at the returned pointer.
        ASSERT_EQ(engine::ShortestText(f), std::string(buffer, result.ptr)) << bits;
        // The factor is applied in double, giving values that mostly need more digits than a float
        // holds.
        const double d = static_cast<double>(f) * 1.0000001;
        const auto wide = std::to_chars(buffer, buffer + sizeof buffer, d);
        ASSERT_EQ(engine::ShortestText(d), std::string(buffer, wide.ptr)) << bits;
    }
}
#endif

TEST(Numbers, ParseNumberReadsWhatFromCharsReads) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The whole text must be used up, so "1.5x", "1 " and "0x10" are refused although a number
    // starts each. A leading space or plus is refused too, and so is 1e400, which is past the
    // range of double.
    const Case cases[] = {
        {"1.5", true, 1.5},  {"-2", true, -2},     {"1e3", true, 1000}, {".5", true, 0.5}, {"", false, 0},
        {" 1", false, 0},    {"+1", false, 0},     {"1 ", false, 0},    {"0x10", false, 0}, {"1e400", false, 0},
        {"abc", false, 0},   {"1.5x", false, 0},   {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0;
        EXPECT_EQ(engine::ParseNumber(c.text, value), c.ok);
        // A refused text is judged by the result alone; what it leaves in value is not pinned.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

}  // namespace
