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

TEST(Random, InsideUnitCircleDrawsPairsUntilOneFallsInTheDisc) {
    engine::Random::Seed(3);
    std::vector<glm::vec2> expected;
    int rejected = 0;
    while (expected.size() < 50) {
        const float x = engine::Random::Range(-1.f, 1.f);
        const float y = engine::Random::Range(-1.f, 1.f);
        if (x * x + y * y > 1.f) {
            ++rejected;
            continue;
        }
        expected.emplace_back(x, y);
    }
    EXPECT_GT(rejected, 0) << "the seed must exercise a rejection";
    EXPECT_EQ(Points(3, 50), expected);
}

}  // namespace
