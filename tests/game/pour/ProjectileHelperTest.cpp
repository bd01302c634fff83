#include <gtest/gtest.h>

#include <cmath>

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

// Each target is aimed at with the speed whose 45-degree arc spans its straight-line distance.
TEST(ProjectileHelperTest, AimsWithTheSpeedOfTheFortyFiveDegreeArc) {
    struct Case {
        const char* what;
        glm::vec3 target;
        bool reachable;
    };
    const glm::vec3 start(1, 2, 3);
    const std::vector<Case> cases = {
        {"below", start + glm::vec3(3, -2, 4), true},
        {"at the same height", start + glm::vec3(3, 0, 4), true},
        {"above", start + glm::vec3(3, 2, 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float d = glm::distance(start, c.target);
        const float speed = std::sqrt(d * -g);
        glm::vec3 steep, flat;
        const bool reachable = ProjectileHelper::ComputeDirectionToHitTargetWithSpeed(start, c.target, g, speed, steep, flat);
        const glm::vec3 heading = glm::normalize(glm::vec3(3, 0, 4));
        for (const glm::vec3& direction : {steep, flat}) {
            EXPECT_NEAR(glm::length(direction), 1.f, 1e-5f);
            EXPECT_NEAR(glm::distance(glm::normalize(glm::vec3(direction.x, 0, direction.z)), heading), 0.f, 1e-5f);
        }
        if (c.target.y < start.y) {
            EXPECT_TRUE(reachable);
            EXPECT_GT(Elevation(steep), Elevation(flat) + 1.f) << "two different arcs";
            EXPECT_NEAR(HeightAtTarget(start, c.target, steep, speed), c.target.y, 1e-3f);
            EXPECT_NEAR(HeightAtTarget(start, c.target, flat, speed), c.target.y, 1e-3f);
        } else if (c.target.y == start.y) {
            EXPECT_NEAR(Elevation(steep), 45.f, 0.05f);
            EXPECT_NEAR(Elevation(flat), 45.f, 0.05f);
        } else {
            EXPECT_EQ(reachable, c.reachable);
            const float x = glm::length(glm::vec2(3, 4));
            EXPECT_NEAR(Elevation(steep), glm::degrees(std::atan(d / x)), 1e-3f);
            EXPECT_NEAR(Elevation(flat), glm::degrees(std::atan(d / x)), 1e-3f);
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
