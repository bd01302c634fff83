/*
 * Checks how a rigidbody moves, spins, sleeps, wakes and collides when the world advances in fixed
 * steps of 0.02 s. A test typically builds a small scene, changes a body through its fields or
 * calls, steps the world, and compares the result with a value worked out by hand. What happens
 * before the step matters as much as what happens after it: some calls act at once, while others,
 * like edits of plain fields, show only once a step has run. Tests that loop over cases often keep
 * the earlier bodies in the same world, so they set them apart along x.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "OpeningGround.h"
#include "PhysicsTest.h"

namespace engine {
namespace {

using PhysicsRigidbody = PhysicsTest;

// The box's top face is at y = 0 (centre -0.5, height 1), so the ball of radius 0.5 must settle
// with its centre at 0.5.
TEST_F(PhysicsRigidbody, FallsAndComesToRestOnAStaticBox) {
    CreateBox({0, -0.5f, 0}, {10, 1, 10}, 0);
    auto* ball = CreateSphere({0, 2, 0}, 0.5f, 1);
    Simulate(0.2f);
    EXPECT_LT(ball->Position().y, 2.f - 0.15f);  // falling: about ½·g·t²
    Simulate(2);
    EXPECT_TRUE(Near(ball->Position(), {0, 0.5f, 0}, 0.01f));
    EXPECT_TRUE(Near(Body(ball).Velocity(), glm::vec3(0), 0.01f));
}

struct ForceCase {
    ForceMode mode;
    float velocityChange;  // of a force of 10 on a mass of 2, in one step of 0.02 s
    bool atOnce;           // before the step
};

TEST_F(PhysicsRigidbody, ForceModesChangeTheVelocityByTheirAmount) {
    // Only Force and Impulse divide by the mass, and only Force and Acceleration scale with the
    // step. A push of 10 on mass 2 therefore gives 0.1, 0.2, 5 and 10 m/s in this order.
    const ForceCase cases[] = {
        {ForceMode::Force, 10 * Dt / 2, false},
        {ForceMode::Acceleration, 10 * Dt, false},
        {ForceMode::Impulse, 10.f / 2, true},
        {ForceMode::VelocityChange, 10, true},
    };
    physics.SetGravity(glm::vec3(0));
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto* ball = CreateSphere({x += 10, 0, 0}, 0.5f, 1);
        // The ball was made with mass 1, so an impulse that still used the old mass would give 10
        // m/s instead of 5.
        Body(ball).mass = 2;  // an edit just before the call counts
        // A speed along y, across the push, shows that the force adds to the velocity and does not
        // replace it.
        Body(ball).SetVelocity({0, 1, 0});
        Body(ball).AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(Body(ball).Velocity().x, c.atOnce ? c.velocityChange : 0.f, 1e-5f);
        Step();
        EXPECT_TRUE(Near(Body(ball).Velocity(), {c.velocityChange, 1, 0}, 1e-4f));
        // A force left in the accumulator would be applied again here, and the Force case would
        // read 0.2 instead of 0.1.
        Step();
        EXPECT_NEAR(Body(ball).Velocity().x, c.velocityChange, 1e-4f) << "applied once";
    }
}

// The point is in world space: with the centre at x = 3, a push at x = 4 has an arm of 1, although
// it lies outside the sphere. No step runs, so an impulse must change both velocities within the
// call.
TEST_F(PhysicsRigidbody, ForceAtAPointAlsoTurnsTheBody) {
    physics.SetGravity(glm::vec3(0));
    auto* ball = CreateSphere({3, 0, 0}, 0.5f, 2);
    Body(ball).angularDrag = 0;
    // Sphere of mass 2 and radius 0.5: inertia 2/5·m·r² = 0.2.
    Body(ball).AddForceAtPosition({0, 0, 1}, {4, 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(Near(Body(ball).Velocity(), {0, 0, 0.5f}, 1e-5f));
    EXPECT_TRUE(Near(Body(ball).AngularVelocity(), {0, -5, 0}, 1e-4f));  // (1, 0, 0) × (0, 0, 1) / 0.2
}

// Each push has an arm of 0.25 against an inertia of 2/5·1·0.25² = 0.025, so it would add 10 rad/s
// if nothing held it. One push already exceeds the caps of 2 and 7, while the cap of 50 takes
// several.
TEST_F(PhysicsRigidbody, SpinNeverPassesTheBodysCapNorTurnsItFasterInAStep) {
    struct Case {
        const char* name;
        float cap;      // authored; a negative one counts as 0
        bool onGround;  // rolling on a box, so the step solves contacts too
        float expected;
    };
    const Case cases[] = {
        {"default cap, free", 7, false, 7},
        {"low cap, free", 2, false, 2},
        {"high cap, rolling", 50, true, 50},
        {"default cap, rolling", 7, true, 7},
        {"negative cap", -3, false, 0},
    };
    physics.SetGravity(glm::vec3(0));
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10;
        if (c.onGround) CreateBox({x, -0.5f, 0}, {8, 1, 8}, 0);
        auto* ball = CreateSphere({x, c.onGround ? 0.25f : 5.f, 0}, 0.25f, 1);
        // Read before the cap is assigned below, so this sees the value the body was created with.
        if (c.cap == 7) {
            EXPECT_EQ(Body(ball).maxAngularVelocity, 7.f) << "the default";
        }
        Body(ball).maxAngularVelocity = c.cap;
        Body(ball).angularDrag = 0;
        float fastest = 0;
        for (int i = 0; i < 50; ++i) {
            // A push far off the centre, as the hole's pull gives: 1000 rad/s² unchecked.
            Body(ball).AddForceAtPosition({0, 0, 1}, ball->Position() + glm::vec3(0, -0.25f, 0), ForceMode::Impulse);
            const glm::quat before = ball->Rotation();
            Step();
            // The turn is measured from the poses, independently of the reported velocity. A
            // quaternion and its negative are the same rotation, so the angle may come out as 2π
            // minus the real one; the smaller of the two is taken. This is unambiguous up to half
            // a turn per step, and the highest cap, 50, allows 50·0.02 = 1 rad.
            const float turned = glm::angle(glm::normalize(ball->Rotation() * glm::inverse(before)));
            EXPECT_LE(std::min(turned, 2 * glm::pi<float>() - turned), c.expected * Dt + 1e-3f) << "step " << i;
            fastest = std::max(fastest, glm::length(Body(ball).AngularVelocity()));
        }
        EXPECT_LE(fastest, c.expected + 1e-4f);
        EXPECT_GE(fastest, c.expected - 1e-3f) << "the cap is reached, not stayed below";
    }
}

TEST_F(PhysicsRigidbody, EveryForceModeWakesASleepingBody) {
    float x = 0;
    for (auto mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange}) {
        SCOPED_TRACE(int(mode));
        auto* ball = CreateSphere({x += 10, 5, 0}, 0.5f, 1);
        // Without gravity, the force is the one thing that can move the ball along z.
        Body(ball).useGravity = false;
        Step();
        Body(ball).Sleep();
        ASSERT_TRUE(Body(ball).IsSleeping());
        Body(ball).AddForce({0, 0, 50}, mode);
        // Checked before the step: Force and Acceleration must wake the body within the call too,
        // though their velocity comes later.
        EXPECT_FALSE(Body(ball).IsSleeping());
        Step();
        EXPECT_GT(ball->Position().z, 0.f);
    }
}

// The ball is already falling when it is put to sleep, so the final zero velocity shows that its
// speed was dropped and not kept for later. The position is compared exactly, since a sleeping
// body's pose must not be written with even a rounding difference.
TEST_F(PhysicsRigidbody, ASleepingBodyStaysStillEvenInTheAir) {
    auto* ball = CreateSphere({0, 5, 0}, 0.5f, 1);
    Simulate(0.1f);
    Body(ball).Sleep();
    const glm::vec3 where = ball->Position();
    Simulate(3);
    EXPECT_TRUE(Body(ball).IsSleeping());
    EXPECT_EQ(ball->Position(), where);
    EXPECT_EQ(Body(ball).Velocity(), glm::vec3(0));
}

// Sleep comes first, and the collider, parent and position follow; none of them may count as a
// change that wakes the body. Had it woken, a second of gravity would have moved it from y = 4.
TEST_F(PhysicsRigidbody, ABodyPutToSleepWhileBeingSetUpStaysAsleep) {
    auto* group = SceneObject::Create("group");
    auto* item = SceneObject::Create("item");
    item->AddComponent<Rigidbody>()->Sleep();
    item->AddComponent<SphereCollider>()->radius = 0.25f;  // joins the body's shape at the step
    item->SetParent(group);
    item->SetPosition({2, 4, 0});
    Simulate(1);
    EXPECT_TRUE(Body(item).IsSleeping());
    EXPECT_EQ(item->Position(), glm::vec3(2, 4, 0));
    item->SetPosition({2, 5, 0});  // once stepped, a move is a change
    Step();
    EXPECT_FALSE(Body(item).IsSleeping());
}

TEST_F(PhysicsRigidbody, AFieldEditWakesASleepingBodyAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> edit;
    };
    const Case cases[] = {
        {"mass", [](Rigidbody& b) { b.mass = 2; }},
        {"useGravity", [](Rigidbody& b) { b.useGravity = false; }},
        {"drag", [](Rigidbody& b) { b.drag = 1; }},
        {"angularDrag", [](Rigidbody& b) { b.angularDrag = 1; }},
        {"maxAngularVelocity", [](Rigidbody& b) { b.maxAngularVelocity = 3; }},
        {"continuousCollision", [](Rigidbody& b) { b.continuousCollision = true; }},
    };
    CreateBox({0, -0.5f, 0}, {100, 1, 10}, 0, "floor");
    std::vector<SceneObject*> balls;
    // One ball more than there are cases: the last is never edited and shows that waking is not
    // caused by the step itself.
    for (std::size_t i = 0; i <= std::size(cases); ++i) balls.push_back(CreateSphere({5.f * float(i), 0.5f, 0}, 0.5f, 1));
    // Long enough for the balls to fall asleep by themselves, which the assertion below requires
    // before each edit.
    Simulate(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(Body(balls[i]).IsSleeping()) << cases[i].name;
        cases[i].edit(Body(balls[i]));
    }
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(Body(balls[i]).IsSleeping()) << cases[i].name;
    EXPECT_TRUE(Body(balls.back()).IsSleeping()) << "an untouched one sleeps on";
}

TEST_F(PhysicsRigidbody, ASleepingBodyWakesWhenABodyLandsOnIt) {
    CreateBox({0, -0.5f, 0}, {10, 1, 10}, 0);
    auto* box = CreateBox({0, 0.5f, 0}, {1, 1, 1}, 1);
    Step();
    Body(box).Sleep();
    auto* ball = CreateSphere({0, 3, 0}, 0.25f, 5);
    // Remembers a wake in any step, because the box may be asleep again by the end of the loop.
    // The box's top is at y = 1, so a ball resting on it has its centre near 1.25.
    bool woke = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        woke = woke || !Body(box).IsSleeping();
    }
    EXPECT_TRUE(woke);
    EXPECT_GT(ball->Position().y, 1.f) << "the ball rests on the box";
}

TEST_F(PhysicsRigidbody, GravityChangesReachSleepingBodies) {
    auto* ball = CreateSphere({0, 0, 0}, 0.5f, 1);
    Step();
    Body(ball).Sleep();
    physics.SetGravity({0, 10, 0});
    EXPECT_EQ(physics.Gravity(), glm::vec3(0, 10, 0));
    Body(ball).WakeUp();
    Step();
    // The first step gave the ball some speed under the former gravity. Exactly 10·0.02 = 0.2 is
    // left only if sleeping cleared that speed and the new gravity applies from the wake on.
    EXPECT_NEAR(Body(ball).Velocity().y, 10 * Dt, 1e-4f);
}

TEST_F(PhysicsRigidbody, WithoutGravityABodyKeepsItsVelocity) {
    auto* ball = CreateSphere({0, 0, 0}, 0.5f, 1);
    Body(ball).useGravity = false;
    Body(ball).SetVelocity({1, 0, 0});
    Simulate(1);
    EXPECT_TRUE(Near(ball->Position(), {1, 0, 0}, 1e-4f));
}

// Each step divides the speed by 1 + drag·Dt, which cannot reverse it however large the drag is.
// With drag 10 the divisor is 1.2, so ten steps take 4 m/s to about 0.65.
TEST_F(PhysicsRigidbody, DragSlowsByOneOverOnePlusDragTimesTheStep) {
    physics.SetGravity(glm::vec3(0));
    for (float drag : {0.f, 1.f, 10.f}) {
        SCOPED_TRACE(drag);
        auto* ball = CreateSphere({10 * drag, 0, 0}, 0.5f, 1);
        Body(ball).drag = drag;
        Body(ball).SetVelocity({0, 0, 4});
        Step(10);
        EXPECT_NEAR(Body(ball).Velocity().z, 4 * std::pow(1 + drag * Dt, -10.f), 1e-4f);
    }
}

// The spin slows as the speed does, by its own field (how far a rolling fruit goes depends
// on it); the default 0.05 is a body left as authored.
TEST_F(PhysicsRigidbody, AngularDragSlowsTheSpinByOneOverOnePlusAngularDragTimesTheStep) {
    physics.SetGravity(glm::vec3(0));
    for (float angularDrag : {0.f, 0.05f, 1.f, 10.f}) {
        SCOPED_TRACE(angularDrag);
        auto* ball = CreateSphere({10 * angularDrag, 0, 0}, 0.5f, 2);
        if (angularDrag != 0.05f) Body(ball).angularDrag = angularDrag;
        // Sphere of mass 2 and radius 0.5: inertia 0.2, so this push turns it at 5 rad/s, under the cap.
        Body(ball).AddForceAtPosition({0, 0, 1}, ball->Position() + glm::vec3(1, 0, 0), ForceMode::Impulse);
        Step(10);
        EXPECT_NEAR(Body(ball).AngularVelocity().y, -5 * std::pow(1 + angularDrag * Dt, -10.f), 1e-3f);
        EXPECT_NEAR(Body(ball).Velocity().z, 0.5f, 1e-4f) << "the spin's drag slows only the spin";
    }
}

TEST_F(PhysicsRigidbody, AKinematicBodyFollowsItsObjectAndPushes) {
    auto* pusher = CreateBox({0, 0, 0}, {1, 1, 1}, 1, "pusher");
    Body(pusher).isKinematic = true;
    auto* ball = CreateSphere({1.5f, 0, 0}, 0.5f, 1);
    Body(ball).useGravity = false;
    for (int i = 1; i <= 50; ++i) {
        pusher->SetPosition({0.04f * float(i), 0, 0});
        Step();
    }
    EXPECT_TRUE(Near(pusher->Position(), {2, 0, 0}, 1e-6f)) << "forces and the solver leave it alone";
    EXPECT_GT(ball->Position().x, 2.9f);
    EXPECT_GT(Body(ball).Velocity().x, 1.f);
}

// Leaving gravity aside, the bullet is at y = 1.8, 0.6 and -0.6 after the first three steps, so
// with a radius of 0.05 it never touches the floor at the end of a step. A discrete check misses
// it, and only a sweep between poses can stop it. Both a box and a triangle mesh, set at x = 20,
// are tried.
TEST_F(PhysicsRigidbody, ContinuousCollisionStopsASmallFastBodyAtAThinFloor) {
    OpeningGround ground(4, 8);
    CreateGround(ground.mesh)->SetPosition({20, 0, 0});
    CreateBox({0, -0.01f, 0}, {4, 0.02f, 4}, 0, "thin floor");
    struct Case {
        glm::vec3 above;
        bool continuous;
        bool stopped;
    } cases[] = {
        {{0, 3, 0}, true, true},
        {{0, 3, 0}, false, false},
        {{20, 3, 0}, true, true},
        {{20, 3, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.above.x << (c.continuous ? " continuous" : " discrete"));
        auto* bullet = CreateSphere(c.above, 0.05f, 0.1f);
        Body(bullet).continuousCollision = c.continuous;
        Body(bullet).SetVelocity({0, -60, 0});  // 1.2 m per step, 24 times its size
        Step(6);
        EXPECT_EQ(bullet->Position().y > -0.01f, c.stopped) << bullet->Position().y;
        // The next case may start from the same point, so this bullet is removed and a step run
        // before another is made.
        SceneObject::Destroy(bullet);
        Step();
    }
}

TEST_F(PhysicsRigidbody, TheSameSceneStepsToTheSamePoses) {
    // Builds a world of its own on every call, so no state carries over from one run to the other.
    auto run = [] {
        World world;
        PhysicsWorld physics;
        world.AddSystem(&physics);
        world.Scenes().SetBuildList({"again"});
        world.Scenes().LoadScene(0);
        auto* floor = SceneObject::Create("floor");
        floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
        floor->SetPosition({0, -0.5f, 0});
        std::vector<SceneObject*> pile;
        for (int i = 0; i < 12; ++i) {
            auto* item = SceneObject::Create("item");
            // The uneven offsets make the boxes land off centre and knock against each other, so
            // many contacts are solved and a change in their order could show in the result.
            item->SetPosition({0.1f * float(i % 3), 0.6f * float(i) + 0.5f, 0.05f * float(i % 4)});
            item->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
            item->AddComponent<Rigidbody>();
            pile.push_back(item);
        }
        for (int i = 0; i < 150; ++i) world.Step(World::FixedDeltaTime);
        std::vector<glm::vec3> poses;
        for (auto* item : pile) poses.push_back(item->Position());
        return poses;
    };
    // Compared without tolerance: the positions must agree exactly, not just closely.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
