/*
 * Takes bodies and colliders out of the physics world and brings them back, by deactivating,
 * reparenting, destroying or adding components one at a time. Overlap queries show what the
 * physics world currently holds, while positions and velocities show whether a body is being
 * simulated. One test also removes and frees a physics world while components are still alive.
 */
#include <memory>

#include "PhysicsTest.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using PhysicsLifetime = PhysicsTest;

TEST_F(PhysicsLifetime, AnInactiveBodyTakesNoPartAndComesBackWhereItsObjectIs) {
    auto* ball = CreateSphere({0, 5, 0}, 0.5f, 1, "ball");
    Step();
    ball->SetActive(false);
    const glm::vec3 left = ball->Position();
    Simulate(1);
    EXPECT_EQ(ball->Position(), left) << "no gravity while out";
    EXPECT_TRUE(physics.OverlapSphere(left, 0.1f).empty());
    EXPECT_EQ(Body(ball).Velocity(), glm::vec3(0));

    ball->SetPosition({3, 5, 0});
    ball->SetActive(true);
    // No step lies between activation and this query, so the body must be back at its new place at
    // once.
    EXPECT_EQ(physics.OverlapSphere({3, 5, 0}, 0.1f).size(), 1u);
    Step();
    // One step of gravity and no more: speed from before the deactivation must not carry over.
    EXPECT_NEAR(Body(ball).Velocity().y, -9.81f * Dt, 1e-4f) << "starts still";
    EXPECT_NEAR(ball->Position().x, 3.f, 1e-6f);
}

TEST_F(PhysicsLifetime, AnInactiveStaticColliderLetsBodiesThrough) {
    auto* floor = CreateBox({0, -0.5f, 0}, {10, 1, 10}, 0, "floor");
    auto* ball = CreateSphere({0, 0.5f, 0}, 0.5f, 1);
    Simulate(3);
    ASSERT_TRUE(Body(ball).IsSleeping());
    floor->SetActive(false);
    Simulate(0.5f);
    EXPECT_LT(ball->Position().y, -0.5f);
    floor->SetActive(true);
    // The floor is found again as soon as it is active; the point is off to the side, away from
    // where the ball fell.
    EXPECT_EQ(physics.OverlapSphere({4, -0.5f, 0}, 0.1f).size(), 1u);
}

TEST_F(PhysicsLifetime, AnInactiveParentTakesItsChildrenOut) {
    auto* holder = SceneObject::Create("holder");
    auto* ball = CreateSphere({0, 5, 0}, 0.5f, 1, "ball");
    ball->SetParent(holder);
    holder->SetActive(false);
    // The ball itself was never deactivated; it stops falling only because its parent is inactive.
    Simulate(0.5f);
    EXPECT_EQ(ball->Position(), glm::vec3(0, 5, 0));
    holder->SetActive(true);
    Simulate(0.5f);
    EXPECT_LT(ball->Position().y, 4.f);
}

TEST_F(PhysicsLifetime, PouredOutABodyStartsAtItsNewPoseWithItsNewVelocity) {
    // Kept in a small, scaled-down holder while inactive, then poured out in one frame.
    auto* holder = SceneObject::Create("holder");
    holder->SetPosition({5, 0, 5});
    auto* item = CreateSphere({0, 0, 0}, 0.5f, 1, "item");
    item->SetParent(holder, false);
    item->SetLocalScale(glm::vec3(0.2f));
    item->SetActive(false);
    Simulate(0.2f);

    const glm::vec3 start(0, 3, 0), velocity(2, 1, 0);
    item->SetParent(nullptr);
    item->SetLocalScale(glm::vec3(1));
    item->SetActive(true);
    // The pose is set after activation, so the body must take over this late change before the
    // step instead of starting from the holder's place.
    item->SetPosition(start);
    item->SetRotation(glm::angleAxis(1.f, glm::vec3(0, 0, 1)));
    Body(item).SetVelocity(velocity);
    Step();

    // Velocity is updated before position, so the step already moves with the reduced speed: y
    // goes from 1 to about 0.8, and the position follows that value.
    const glm::vec3 expectedVelocity = velocity + glm::vec3(0, -9.81f, 0) * Dt;
    EXPECT_TRUE(Near(Body(item).Velocity(), expectedVelocity, 1e-4f));
    EXPECT_TRUE(Near(item->Position(), start + expectedVelocity * Dt, 1e-4f));
    EXPECT_NEAR(glm::angle(item->Rotation()), 1.f, 1e-4f);
    // A point 0.45 from the centre is inside the full radius of 0.5 but far outside the 0.1 left
    // at a scale of 0.2.
    EXPECT_EQ(physics.OverlapSphere(item->Position() + glm::vec3(0.45f, 0, 0), 0.01f).size(), 1u) << "full size again";
}

TEST_F(PhysicsLifetime, DestroyedObjectsLeaveTheWorldAndDropWhatSleptOnThem) {
    auto* floor = CreateBox({0, -0.5f, 0}, {10, 1, 10}, 0, "floor");
    auto* low = CreateBox({0, 0.5f, 0}, glm::vec3(1), 1, "low");
    auto* high = CreateBox({0, 1.5f, 0}, glm::vec3(1), 1, "high");
    Simulate(3);
    // The upper box must be asleep, or its fall would not show that removing the lower one wakes
    // it.
    ASSERT_TRUE(Body(high).IsSleeping());
    SceneObject::Destroy(low);
    Step();  // destruction runs at the end of this frame
    Simulate(1);
    EXPECT_NEAR(high->Position().y, 0.5f, 0.01f) << "fell onto the floor";
    SceneObject::Destroy(floor);
    Step();
    Simulate(0.5f);
    EXPECT_LT(high->Position().y, -0.5f);
    SceneObject::Destroy(high);
    Step();
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 100.f).empty());
}

TEST_F(PhysicsLifetime, ComponentsOutlivingThePhysicsWorldStayInert) {
    auto inner = std::make_unique<PhysicsWorld>();
    world.AddSystem(inner.get());
    auto* ball = CreateSphere({0, 5, 0}, 0.5f, 1, "ball");
    auto* trigger = CreateTrigger({0, 0, 0}, {1, 1, 1});
    Step();
    // The world must let go of the system before it is freed, or the next step would use a dead
    // pointer.
    world.RemoveSystem(inner.get());
    inner.reset();
    // From here on, calls on the components must do nothing: the velocity still reads 0 after
    // SetVelocity. The later toggling, resizing and destroying have no checks of their own and
    // only need to run through.
    Body(ball).AddForce({0, 100, 0}, ForceMode::Impulse);
    Body(ball).SetVelocity({1, 0, 0});
    EXPECT_EQ(Body(ball).Velocity(), glm::vec3(0));
    ball->SetActive(false);
    ball->SetActive(true);
    trigger->GetComponent<BoxCollider>()->size = {3, 3, 3};
    Step();
    SceneObject::Destroy(ball);
    Step();
}

TEST_F(PhysicsLifetime, ComponentsAddedOneByOneFormOneBody) {
    auto* item = SceneObject::Create("item");
    item->SetPosition({0, 3, 0});
    item->AddComponent<Rigidbody>();
    Step();  // a body without colliders falls and touches nothing
    EXPECT_LT(Body(item).Velocity().y, 0.f);
    EXPECT_TRUE(physics.OverlapSphere(item->Position(), 0.1f).empty());
    // The collider joins the body that is already falling, and from then on the body can be
    // stopped by the floor. It comes to rest at 0.5, the sphere's default radius.
    item->AddComponent<SphereCollider>();
    CreateBox({0, -0.5f, 0}, {10, 1, 10}, 0, "floor");
    Simulate(2);
    EXPECT_NEAR(item->Position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace engine
