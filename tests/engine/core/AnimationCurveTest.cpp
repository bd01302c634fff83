/*
 * Checks that a curve stays finite and within its keys' values whatever float it is asked for, and
 * that keys with unusable slopes are refused on loading. Curves built in code go straight to
 * Evaluate, while those from JSON pass through JsonFieldReader, which reports a bad key by
 * throwing a LoadError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/core/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float big = std::numeric_limits<float>::max();

TEST(AnimationCurve, EveryFloatInputGivesAFiniteValueWithinTheKeys) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float low, high;  // the values the curve may take
    };
    // Two keys at one time leave a segment of zero length, where dividing by the span would give
    // NaN or infinity.
    const std::vector<Case> cases = {
        {"no keys", AnimationCurve(), 0, 0},
        {"one key", AnimationCurve({{0.5f, 2, 0, 0}}), 2, 2},
        {"linear", AnimationCurve::Linear01(), 0, 1},
        {"keys at one time", AnimationCurve({{0, 1, 0, 0}, {0, 3, 0, 0}, {1, 5, 0, 0}}), 1, 5},
        // A long span times a steep tangent passes the float range inside the segment.
        {"extreme span and tangents", AnimationCurve({{-big, -big, big, big}, {big, big, big, big}}), -big, big},
    };
    // NaN fails every ordered comparison, so range checks on the time let it slip through. 1e-45f
    // rounds to the smallest subnormal float.
    const float inputs[] = {std::nanf(""), -std::nanf(""), inf, -inf, big, -big, 0.f, -0.f, 0.5f, 1e-45f, 1.f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (float t : inputs) {
            SCOPED_TRACE(t);
            const float v = c.curve.Evaluate(t);
            EXPECT_TRUE(std::isfinite(v)) << v;
            EXPECT_GE(v, c.low);
            EXPECT_LE(v, c.high);
        }
    }
    EXPECT_EQ(AnimationCurve::Linear01().Evaluate(std::nanf("")), 0.f) << "NaN reads as the first key";
}

TEST(AnimationCurve, KeysWhoseSlopesPassTheFloatRangeAreRejectedWhenRead) {
    struct Case {
        const char* name;
        const char* keys;
        const char* expected;
    };
    // Each number fits in a float by itself, but a difference such as 3e38 - (-3e38) = 6e38 passes
    // the maximum of about 3.4e38. The expected text pins the file, the JSON path and the index of
    // the key blamed.
    const Case cases[] = {
        {"steep step", R"({"keys": [[0, -3e38], [1e-30, 3e38]]})",
         "curves/Steep.json: /curve: keys/0: the slopes around this key are out of range"},
        {"times too far apart", R"({"keys": [[-3e38, 0], [3e38, 1]]})",
         "curves/Steep.json: /curve: keys/1: the slopes around this key are out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationCurve curve;
        const auto json = nlohmann::json::parse(c.keys);
        const engine::FieldContext context{"curves/Steep.json", nullptr, nullptr};
        try {
            engine::JsonFieldReader(json, "/curve", context).Read(curve);
            ADD_FAILURE() << "accepted";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

}  // namespace
