#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/pour/ProjectileHelper.h"

namespace {

using GameAssets::Scripts::ProjectileHelper;

constexpr float g = -9.81f;

float Elevation(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.y, glm::length(glm::vec2(direction.x, direction.z))));
}

// Height of the arc launched along `direction` at `speed` when it has covered the target's horizontal distance.
float HeightAtTarget(const glm::vec3& start, const glm::vec3& target, const glm::vec3& direction, float speed) {
    const glm::vec3 offset = target - start;
    const float t = glm::length(glm::vec2(offset.x, offset.z)) / (speed * glm::length(glm::vec2(direction.x, direction.z)));
    return start.y + speed * direction.y * t + 0.5f * g * t * t;
}

// Each target is aimed at with the speed whose 45-degree arc spans its straight-line
// distance: below it two arcs reach it, at the same height both are that 45-degree arc,
// above it is out of reach and both take the elevation atan(d / x).
TEST(ProjectileHelperTest, AimsWithTheSpeedOfTheFortyFiveDegreeArc) {
    struct Case {
        const char* what;
        float dy;
        std::optional<bool> reachable;
        std::optional<float> bothAtDegrees;
    };
    const glm::vec3 start(1, 2, 3), heading(0.6f, 0, 0.8f);
    const float x = 5;
    const std::vector<Case> cases = {
        {"below", -2, true, std::nullopt},
        {"at the same height", 0, std::nullopt, 45.f},
        {"above", 2, false, glm::degrees(std::atan(std::sqrt(29.f) / x))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 target = start + x * heading + glm::vec3(0, c.dy, 0);
        const float speed = std::sqrt(glm::distance(start, target) * -g);
        glm::vec3 steep, flat;
        const bool reachable = ProjectileHelper::ComputeDirectionToHitTargetWithSpeed(start, target, g, speed, steep, flat);
        if (c.reachable) {
            EXPECT_EQ(reachable, *c.reachable);
        }
        for (const glm::vec3& direction : {steep, flat}) {
            EXPECT_NEAR(glm::length(direction), 1.f, 1e-5f);
            EXPECT_NEAR(glm::distance(glm::normalize(glm::vec3(direction.x, 0, direction.z)), heading), 0.f, 1e-5f);
            if (c.bothAtDegrees) {
                EXPECT_NEAR(Elevation(direction), *c.bothAtDegrees, 0.01f);
            }
            if (reachable) {
                EXPECT_NEAR(HeightAtTarget(start, target, direction, speed), target.y, 1e-3f) << "the arc passes through";
            }
        }
        if (!c.bothAtDegrees) {
            EXPECT_GT(Elevation(steep), Elevation(flat) + 1.f) << "two different arcs";
        }
    }
}

TEST(ProjectileHelperTest, ATargetStraightAboveOrBelowGivesZeroDirections) {
    for (const glm::vec3 target : {glm::vec3(0, 5, 0), glm::vec3(0, -5, 0)}) {
        glm::vec3 steep(1.f), flat(1.f);
        ProjectileHelper::ComputeDirectionToHitTargetWithSpeed({0, 0, 0}, target, g, 7, steep, flat);
        EXPECT_EQ(steep, glm::vec3(0.f));
        EXPECT_EQ(flat, glm::vec3(0.f));
    }
}

}  // namespace
