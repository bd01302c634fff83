/*
 * Points a camera at several pitches and leans and measures the area of the polygon that
 * AboveHorizon cuts out of the screen. Screen coordinates run from −1 to 1 both ways, so the full
 * screen has area 4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/scene/Sky.h"
#include "support/PolygonArea.h"

namespace {

using render::Sky;

TEST(Sky, DrawsOnlyThePartOfTheScreenThatLooksAboveTheHorizon) {
    struct Case {
        std::string name;
        float pitchDown;  // degrees below the horizontal the camera looks
        float roll;       // degrees the camera leans, round its view
        float area;       // of the region, in a screen of area 4
    };
    // 60° of view: the top edge looks 30° above the centre.
    const float band20 = 2.f * (1.f - std::tan(glm::radians(20.f)) / std::tan(glm::radians(30.f)));
    // For 20° the horizon crosses at height tan 20° / tan 30° ≈ 0.630, so the band above it has
    // area 2 × (1 − 0.630) ≈ 0.739. Pitches of 45° exceed the half view of 30°, so there the
    // region is nothing or everything.
    const Case cases[] = {
        {"straight down", 90.f, 0.f, 0.f},
        {"down more than half the view", 45.f, 0.f, 0.f},
        {"down 20°: a band along the top", 20.f, 0.f, band20},
        {"level: the upper half", 0.f, 0.f, 2.f},
        {"level and leaning: still half, across a slanted line", 0.f, 30.f, 2.f},
        {"up beyond half the view: all of it", -45.f, 0.f, 4.f},
    };
    const glm::vec3 eye(0.f, 10.f, 0.f);
    const glm::mat4 projection = glm::perspective(glm::radians(60.f), 1.f, 0.1f, 300.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float pitch = glm::radians(c.pitchDown);
        // A positive pitch tips the view below the horizontal; at −45° the y part becomes about
        // +0.707.
        const glm::vec3 forward(0.f, -std::sin(pitch), std::cos(pitch));
        const glm::vec3 level = glm::normalize(glm::cross(glm::vec3(1, 0, 0), forward));
        const glm::vec3 up = glm::rotate(glm::mat4(1.f), glm::radians(c.roll), forward) * glm::vec4(c.pitchDown == 90.f ? glm::vec3(0, 0, 1) : level, 0.f);
        const glm::mat4 view = glm::lookAt(eye, eye + forward, up);
        const std::vector<glm::vec2> region = Sky::AboveHorizon(glm::inverse(projection * view), eye);
        EXPECT_NEAR(testing_support::PolygonArea(region), c.area, 1e-3f);
        // The area alone would not show a polygon of the right size that reaches past the screen's
        // edges.
        for (const glm::vec2& corner : region) {
            EXPECT_LE(std::abs(corner.x), 1.f + 1e-5f);
            EXPECT_LE(std::abs(corner.y), 1.f + 1e-5f);
        }
    }
}

}  // namespace
