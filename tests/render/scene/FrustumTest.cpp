#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/scene/Frustum.h"

namespace {

using render::Frustum;

// A camera at (0, 10, -10) looking at the origin, 60° of view, square picture, 0.1 to 100.
Frustum Camera() {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 10, -10), glm::vec3(0), glm::vec3(0, 1, 0));
    return Frustum(glm::perspective(glm::radians(60.f), 1.f, 0.1f, 100.f) * view);
}

TEST(Frustum, KeepsWhatTouchesThePerspectiveViewAndDropsWhatLiesWhollyOutside) {
    struct Case {
        std::string name;
        glm::vec3 centre;
        float radius;
        bool touches;
    };
    const Case cases[] = {
        {"at the point looked at", {0, 0, 0}, 0.5f, true},
        {"far to the right", {60, 0, 0}, 1.f, false},
        {"far to the right, but large enough to reach in", {60, 0, 0}, 45.f, true},
        {"behind the camera", {0, 12, -20}, 1.f, false},
        {"beyond the far plane", {0, -60, 70}, 1.f, false},
        {"straddling the near plane", {0, 10, -10}, 0.5f, true},
        {"high above the view", {0, 60, 10}, 1.f, false},
    };
    const Frustum frustum = Camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.Touches(c.centre, c.radius), c.touches);
    }
}

TEST(Frustum, AnOrthographicBoxCullsByItsSides) {
    const Frustum box(glm::ortho(-5.f, 5.f, -5.f, 5.f, -5.f, 5.f));
    EXPECT_TRUE(box.Touches({4.5f, 0, 0}, 0.1f));
    EXPECT_TRUE(box.Touches({5.5f, 0, 0}, 0.6f));
    EXPECT_FALSE(box.Touches({5.5f, 0, 0}, 0.4f));
    EXPECT_FALSE(box.Touches({0, 0, 7}, 1.f));
}

TEST(Frustum, KeepsACasterOutOfViewWhoseShadowFallsIntoIt) {
    const Frustum frustum = Camera();
    // High above the view, with the sun low behind it, so its shadow reaches the origin.
    const glm::vec3 tall{0, 60, -30};
    EXPECT_FALSE(frustum.Touches(tall, 1.f));
    EXPECT_TRUE(frustum.TouchesShadowOf(tall, 1.f, glm::normalize(glm::vec3(0, -2, 1))));
    // The same caster under a sun that throws its shadow away from the view.
    EXPECT_FALSE(frustum.TouchesShadowOf(tall, 1.f, glm::normalize(glm::vec3(0, -2, -1))));
    // A light skimming the ground still gives a finite shadow.
    EXPECT_FALSE(frustum.TouchesShadowOf({80, 1, 0}, 0.5f, glm::vec3(1, 0, 0)));
}

}  // namespace
