/*
 * Tests variables that map a rate through a curve onto a range from min to max. The result is min
 * + (max - min) * curve value, kept within the bounds; the integer kind also drops the fraction,
 * and a diagnostic helper logs the values over a stretch of rates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "framework/CurvedVariable.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using Key = engine::AnimationCurve::Key;

CurvedFloatVariable Float(float min, float max, std::vector<Key> keys) {
    CurvedFloatVariable v;
    v.min = min;
    v.max = max;
    v.curve = engine::AnimationCurve(std::move(keys));
    return v;
}

TEST(CurvedVariable, FloatEvaluatesAndClampsWithTheBoundsTestedInOrder) {
    struct Case {
        const char* name;
        CurvedFloatVariable variable;
        float rate;
        float expected;
    };
    const std::vector<Key> linear = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    const std::vector<Case> cases = {
        {"bottom", Float(2, 6, linear), 0.f, 2.f},
        {"middle", Float(2, 6, linear), 0.5f, 4.f},
        {"top", Float(2, 6, linear), 1.f, 6.f},
        {"overshoot kept at max", Float(2, 6, {{0, 1.5f, 0, 0}, {1, 1.5f, 0, 0}}), 0.5f, 6.f},
        {"dip kept at min", Float(2, 6, {{0, -1, 0, 0}, {1, -1, 0, 0}}), 0.5f, 2.f},
        // min above max: a value below min gives min, everything else max.
        {"inverted, below min", Float(6, 2, {{0, 0.5f, 0, 0}, {1, 0.5f, 0, 0}}), 0.5f, 6.f},
        {"inverted, at min", Float(6, 2, {{0, 0, 0, 0}, {1, 0, 0, 0}}), 0.5f, 2.f},
    };
    // Overshoot: 2 + 4 * 1.5 = 8 is cut to 6. With min 6 and max 2 the test against min comes
    // first: 6 - 4 * 0.5 = 4 is below 6 and gives 6, while exactly 6 passes that test, is above 2
    // and gives 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.variable.Evaluate(c.rate), c.expected);
    }
}

TEST(CurvedVariable, IntTruncatesTowardZero) {
    CurvedIntVariable v;
    v.min = 0;
    v.max = 10;
    // 10 * 0.29 is about 2.9, so rounding would give 3.
    v.curve = engine::AnimationCurve({{0, 0.29f, 0, 0}, {1, 0.29f, 0, 0}});
    EXPECT_EQ(v.Evaluate(0.5f), 2);
}

TEST(CurvedVariable, IntAtTheEndsOfItsRangeStaysWithinIt) {
    CurvedIntVariable v;
    v.min = INT32_MIN;
    v.max = INT32_MAX;  // max − min passes the range of int
    v.curve = engine::AnimationCurve::Linear01();
    // A float cannot hold INT32_MAX and rounds it up to 2147483648, and converting NaN or a value
    // out of range to int is undefined, so the result must be bounded before the conversion.
    const struct {
        float rate;
        int expected;
    } cases[] = {{0, INT32_MIN}, {1, INT32_MAX}, {std::nanf(""), INT32_MIN}, {1e30f, INT32_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(v.Evaluate(c.rate), c.expected);
    }
}

TEST(CurvedVariable, LogIntervalWritesOneLinePerRateBelowTheEnd) {
    auto v = Float(2, 6, {{0, 0, 1, 1}, {1, 1, 1, 1}});
    std::vector<std::string> lines;
    auto subscription = engine::Log::Lines().Subscribe([&](const engine::LogLine& l) { lines.push_back(l.text); });
    // The end is left out: 0, 0.1 and 0.2 are logged, 0.3 is not.
    CurvedVariableDiagnostics::LogInterval(v, 0.f, 0.3f, 0.1f);
    // The log stream outlives this test while `lines` does not, so the handler must go.
    subscription.Dispose();
    EXPECT_EQ(lines, (std::vector<std::string>{"Rate: 0 - Value: 2", "Rate: 0.1 - Value: 2.4", "Rate: 0.2 - Value: 2.8"}));
}

}  // namespace
