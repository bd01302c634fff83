/*
 * Changes colliders after bodies have come to rest on them and checks that the bodies react. The
 * tests let everything fall asleep first, because a sleeping body would stay where it is unless
 * the change wakes it. Edits are plain writes to fields or calls on the object, and they take
 * effect during the steps that follow.
 */
#include <functional>
#include <vector>

#include "PhysicsTest.h"

namespace engine {
namespace {

using PhysicsCollider = PhysicsTest;

TEST_F(PhysicsCollider, FieldEditsApplyAtTheNextStepAndWakeWhatRestsOnThem) {
    auto* floor = CreateBox({0, -0.5f, 0}, {10, 1, 10}, 0, "floor");
    auto* ball = CreateSphere({0, 0.5f, 0}, 0.5f, 1, "ball");
    auto* offset = CreateSphere({3, 0.5f, 0}, 0.5f, 1, "offset");
    Simulate(3);
    ASSERT_TRUE(Body(ball).IsSleeping());
    // With half the radius the ball must sink from 0.5 to 0.25 to rest on the floor again.
    ball->GetComponent<SphereCollider>()->radius = 0.25f;
    offset->GetComponent<SphereCollider>()->center = {0, 0.5f, 0};
    Simulate(1);
    EXPECT_NEAR(ball->Position().y, 0.25f, 0.002f);
    EXPECT_NEAR(offset->Position().y, 0.f, 0.002f) << "its sphere sits above its origin";
    floor->GetComponent<BoxCollider>()->size = {10, 3, 10};  // now its top is at 1
    // The taller floor lifts the ball: a top at 1 plus the radius of 0.25 gives 1.25.
    Simulate(1);
    EXPECT_NEAR(ball->Position().y, 1.25f, 0.002f);
}

TEST_F(PhysicsCollider, WhatSleptOnAStaticColliderFallsWhenItStopsHolding) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* shelf)> change;
    };
    const Case cases[] = {
        {"moved away", [](SceneObject* shelf) { shelf->SetPosition(shelf->Position() + glm::vec3(0, 0, 10)); }},
        {"turned into a trigger", [](SceneObject* shelf) { shelf->GetComponent<BoxCollider>()->isTrigger = true; }},
        {"deactivated", [](SceneObject* shelf) { shelf->SetActive(false); }},
        {"destroyed", [](SceneObject* shelf) { SceneObject::Destroy(shelf); }},
    };
    // One shelf and ball per case, side by side, all asleep before the changes.
    std::vector<SceneObject*> shelves, balls;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Shelves are 2 m wide and 5 m apart, so no ball can land on a neighbour's shelf.
        const float x = 5.f * float(i);
        shelves.push_back(CreateBox({x, -0.5f, 0}, {2, 1, 2}, 0, "shelf"));
        balls.push_back(CreateSphere({x, 0.5f, 0}, 0.5f, 1, "ball"));
    }
    Simulate(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(Body(balls[i]).IsSleeping()) << cases[i].name;
        cases[i].change(shelves[i]);
    }
    // Half a second of free fall is about 1.2 m, which takes a ball from 0.5 to about -0.7.
    Simulate(0.5f);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_LT(balls[i]->Position().y, -0.5f) << cases[i].name;
}

}  // namespace
}  // namespace engine
