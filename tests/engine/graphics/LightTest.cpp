/*
 * Checks that a light's direction follows its object's rotation: a quarter turn of +90 degrees
 * about x swings forward from +z to straight down, (0, -1, 0).
 */
#include <gtest/gtest.h>

#include "engine/graphics/Light.h"
#include "support/WorldFixture.h"

namespace {

class LightTest : public testing_support::WorldFixture {};

TEST_F(LightTest, ShinesAlongItsObjectsForwardDirection) {
    auto* sun = Make("sun");
    auto* light = sun->AddComponent<engine::Light>();
    sun->SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    const glm::vec3 direction = light->Direction();
    EXPECT_NEAR(direction.x, 0.f, 1e-6f);
    EXPECT_NEAR(direction.y, -1.f, 1e-6f);
    EXPECT_NEAR(direction.z, 0.f, 1e-6f);
}

}  // namespace
