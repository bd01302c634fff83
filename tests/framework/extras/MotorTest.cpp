/*
 * Checks the motors that move an object along a provided direction at a provided speed, and the
 * provider that circles a point. A transform motor scales its movement by the direction's length,
 * while a character-body motor walks at the given speed whatever the length. Each test builds a
 * mover, steps frames of fixed length and compares position and facing with worked values.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "framework/extras/BaseMotor.h"
#include "framework/extras/samples/SampleProviders.h"
#include "support/WorldFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Frame length in seconds; a speed of 3 moves an object 3 * 0.02 = 0.06 in one frame.
constexpr float dt = 0.02f;

class MotorTest : public testing_support::WorldFixture {
protected:
    /// A motor of type M on a new object, with fixed providers on the same object.
    template <class M>
    M* MakeMotor(glm::vec3 direction, float speed, bool lookForward) {
        // The field points to the latest mover. In the looped tests earlier movers stay in the
        // world and go on moving, but are no longer looked at.
        object = Make("Mover");
        directions = object->AddComponent<FixedDirectionProvider>();
        directions->direction = direction;
        auto* speeds = object->AddComponent<FixedSpeedProvider>();
        speeds->speed = speed;
        auto* motor = object->AddComponent<M>();
        // The motor is wired up after it was added but before a frame is stepped, so its start
        // already sees the providers and lookForward.
        motor->directionProvider = directions;
        motor->speedProvider = speeds;
        motor->lookForward = lookForward;
        return motor;
    }
    engine::SceneObject* object = nullptr;
    FixedDirectionProvider* directions = nullptr;
};

TEST_F(MotorTest, TransformMotorMovesByDirectionTimesSpeedTimesFrame) {
    struct Case {
        glm::vec3 direction;
        glm::vec3 perFrame;
    } cases[] = {
        {{1, 0, 0}, {0.06f, 0, 0}},
        {{2, 0, 0}, {0.12f, 0, 0}},  // the length scales the speed
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        MakeMotor<TransformBasedMotor>(c.direction, 3.f, false);
        StepFrames(10, dt);
        const glm::vec3 moved = object->Position();
        // Ten frames: direction 1 at speed 3 gives 0.6 and direction 2 gives 1.2. The tolerance
        // covers float sums.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(moved[axis], c.perFrame[axis] * 10, 1e-5f) << c.direction.x;
    }
}

TEST_F(MotorTest, LookForwardFacesTheDirectionAndKeepsFacingOnAZeroOne) {
    MakeMotor<TransformBasedMotor>({1, 0, 0}, 1.f, true);
    StepFrames(1, dt);
    EXPECT_NEAR(glm::dot(object->Forward(), glm::vec3(1, 0, 0)), 1.f, 1e-5f);
    // A zero vector has no heading, so turning towards it has to be left out.
    directions->direction = glm::vec3(0.f);
    StepFrames(1, dt);
    EXPECT_NEAR(glm::dot(object->Forward(), glm::vec3(1, 0, 0)), 1.f, 1e-5f) << "a zero direction leaves the facing";
}

TEST_F(MotorTest, ADisabledMotorNeitherMovesNorTurnsAndResumesWhenEnabled) {
    auto* motor = MakeMotor<TransformBasedMotor>({0, 0, -1}, 1.f, true);
    StepFrames(1, dt);
    motor->SetEnabled(false);
    const glm::vec3 at = object->Position();
    // Changed while the motor is disabled, so a turn towards +x would show up in the facing check
    // below.
    directions->direction = {1, 0, 0};
    StepFrames(3, dt);
    EXPECT_EQ(object->Position(), at);
    EXPECT_NEAR(glm::dot(object->Forward(), glm::vec3(0, 0, -1)), 1.f, 1e-5f);
    motor->SetEnabled(true);
    StepFrames(1, dt);
    // One frame at speed 1 covers dt, so the three disabled frames are not made up for.
    EXPECT_NEAR(object->Position().x - at.x, dt, 1e-6f);
    EXPECT_NEAR(glm::dot(object->Forward(), glm::vec3(1, 0, 0)), 1.f, 1e-5f);
}

TEST_F(MotorTest, LookForwardIsReadOnceAtTheStart) {
    auto* motor = MakeMotor<TransformBasedMotor>({1, 0, 0}, 1.f, false);
    StepFrames(1, dt);
    // Set after the first frame, when the motor has already started. The object moves along +x but
    // keeps its first facing, +z.
    motor->lookForward = true;
    StepFrames(2, dt);
    EXPECT_NEAR(glm::dot(object->Forward(), glm::vec3(0, 0, 1)), 1.f, 1e-5f);
}

TEST_F(MotorTest, CharacterBodyMotorWalksAtUnitSpeedAndStillFallsOnAZeroDirection) {
    struct Case {
        glm::vec3 direction;
        float perFrame;
    } cases[] = {{{1, 0, 0}, 0.06f}, {{2, 0, 0}, 0.06f}, {{5e-6f, 0, 0}, 0.f}};
    engine::PhysicsWorld physics;  // its gravity, and no ground
    world.AddSystem(&physics);
    for (const auto& c : cases) {
        auto* motor = MakeMotor<CharacterBodyMotor>(c.direction, 3.f, true);
        // A start height above zero, so that falling can be seen as y dropping below 10.
        object->SetPosition({0, 10, 0});
        auto* body = object->AddComponent<engine::CharacterBody>();
        motor->characterBody = body;
        StepFrames(10, dt);
        EXPECT_NEAR(object->Position().x, c.perFrame * 10, 1e-5f) << c.direction.x;
        EXPECT_LT(object->Position().y, 10.f) << "the body falls with no ground below";
        EXPECT_NEAR(glm::dot(object->Forward(), glm::vec3(1, 0, 0)), 1.f, 1e-5f) << "a tiny direction still turns";
    }
    // The physics world is a local that was added by address, so it has to be taken out before it
    // is destroyed at the end of the test.
    world.RemoveSystem(&physics);
}

TEST_F(MotorTest, OrbitDirectionPointsAlongTheCircleAroundItsCentre) {
    auto* object = Make("Orbiter");
    auto* orbit = object->AddComponent<OrbitDirectionProvider>();
    // The centre's height of 5 differs from the object's on purpose: the direction stays in the
    // horizontal plane.
    orbit->center = {1, 5, 1};
    object->SetPosition({3, 0, 1});
    // The object is 2 to the +x side of the centre, so the tangent runs along z: -z by default and
    // +z when clockwise.
    EXPECT_EQ(orbit->Direction(), glm::vec3(0, 0, -1));
    orbit->clockwise = true;
    EXPECT_EQ(orbit->Direction(), glm::vec3(0, 0, 1));
    // Straight below the centre there is no horizontal radius and so no tangent; the answer is
    // zero, not a division by zero.
    object->SetPosition({1, 0, 1});
    EXPECT_EQ(orbit->Direction(), glm::vec3(0.f));
}

}  // namespace
