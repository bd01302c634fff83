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
    ball->GetComponent<SphereCollider>()->radius = 0.25f;
    offset->GetComponent<SphereCollider>()->center = {0, 0.5f, 0};
    Simulate(1);
    EXPECT_NEAR(ball->Position().y, 0.25f, 0.002f);
    EXPECT_NEAR(offset->Position().y, 0.f, 0.002f) << "its sphere sits above its origin";
    floor->GetComponent<BoxCollider>()->size = {10, 3, 10};  // now its top is at 1
    Simulate(1);
    EXPECT_NEAR(ball->Position().y, 1.25f, 0.002f);
}

TEST_F(PhysicsCollider, MovingAStaticColliderAwayDropsWhatSleptOnIt) {
    auto* shelf = CreateBox({0, -0.5f, 0}, {2, 1, 2}, 0, "shelf");
    auto* ball = CreateSphere({0, 0.5f, 0}, 0.5f, 1, "ball");
    Simulate(3);
    ASSERT_TRUE(Body(ball).IsSleeping());
    shelf->SetPosition({10, -0.5f, 0});
    Simulate(0.5f);
    EXPECT_LT(ball->Position().y, -0.5f);
}

TEST_F(PhysicsCollider, AFloorTurnedIntoATriggerStopsHolding) {
    auto* floor = CreateBox({0, -0.5f, 0}, {10, 1, 10}, 0, "floor");
    auto* ball = CreateSphere({0, 0.5f, 0}, 0.5f, 1, "ball");
    Simulate(3);
    ASSERT_TRUE(Body(ball).IsSleeping());
    floor->GetComponent<BoxCollider>()->isTrigger = true;
    Simulate(0.5f);
    EXPECT_LT(ball->Position().y, -0.5f);
}

}  // namespace
}  // namespace engine
