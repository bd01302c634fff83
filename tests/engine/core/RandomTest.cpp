#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<glm::vec2> Points(std::uint64_t seed, int count) {
    engine::Random::Seed(seed);
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) points.push_back(engine::Random::InsideUnitCircle());
    return points;
}

TEST(Random, InsideUnitCircleIsSeededAndFillsTheWholeDisc) {
    const auto points = Points(7, 400);
    EXPECT_EQ(points, Points(7, 400)) << "the same seed gives the same points";
    EXPECT_NE(points, Points(8, 400));
    int quadrants[4] = {};
    int outerRing = 0;
    for (const auto& p : points) {
        ASSERT_LE(glm::dot(p, p), 1.f);
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
        if (glm::dot(p, p) > 0.81f) ++outerRing;
    }
    for (int count : quadrants) EXPECT_GT(count, 60);
    // Uniform over the area: the ring beyond 0.9 holds 19 % of it.
    EXPECT_GT(outerRing, 40);
}

// Known values, worked out apart from this code (splitmix64 from the state 42 × 0x9E3779B97F4A7C15 + 1):
// the first three outputs' top 24 bits are 3965471, 11009805 and 14577873, and the outputs
// modulo 100 are 55, 18 and 21. A change of generator, seeding or mapping changes them.
constexpr float Unit(int top24Bits) { return float(top24Bits) / float(1 << 24); }
constexpr float Signed(int top24Bits) { return float(top24Bits - (1 << 23)) / float(1 << 23); }

TEST(Random, ASeedGivesKnownFirstDrawsInEveryMapping) {
    engine::Random::Seed(42);
    EXPECT_EQ(engine::Random::Value(), Unit(3965471));
    EXPECT_EQ(engine::Random::Value(), Unit(11009805));
    EXPECT_EQ(engine::Random::Value(), Unit(14577873));
    engine::Random::Seed(42);
    EXPECT_EQ(engine::Random::Range(-50, 50), 5);
    EXPECT_EQ(engine::Random::Range(-50, 50), -32);
    EXPECT_EQ(engine::Random::Range(-50, 50), -29);
    engine::Random::Seed(42);
    EXPECT_EQ(engine::Random::Range(-1.f, 1.f), Signed(3965471));
    EXPECT_EQ(engine::Random::Range(2.f, 6.f), 2.f + 4.f * Unit(11009805));
    EXPECT_EQ(engine::Random::Range(3, 3), 3) << "an empty range gives its minimum and draws nothing";
    EXPECT_EQ(engine::Random::Value(), Unit(14577873));
}

TEST(Random, InsideUnitCircleDrawsPairsUntilOneFallsInTheDisc) {
    engine::Random::Seed(42);
    // The first pair lies inside; the second, (0.738, 0.679), just outside, so the next pair is taken.
    EXPECT_EQ(engine::Random::InsideUnitCircle(), glm::vec2(Signed(3965471), Signed(11009805)));
    EXPECT_EQ(engine::Random::InsideUnitCircle(), glm::vec2(Signed(5443086), Signed(2670585)));
    EXPECT_EQ(engine::Random::InsideUnitCircle(), glm::vec2(Signed(5064307), Signed(2207628)));
}

}  // namespace
