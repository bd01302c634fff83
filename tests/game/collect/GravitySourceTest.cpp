/*
 * Places bodies around holes, runs single physics steps and reads the pull from the velocities
 * that result. Each hole attracts what its capsule overlaps on layer 8 toward a point at height -1
 * under it, with a strength that does not depend on distance. A frame of exactly one fixed step
 * applies the pull once, so the expected velocities can be worked out by hand from power, mass and
 * force mode.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/GravitySource.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;
using testing_support::Near;

constexpr float Step = engine::World::FixedDeltaTime;

// Bodies without gravity and without drag: after one physics step their velocity is the
// velocity change that the attraction gave them.
class GravitySourceTest : public ComponentFixture {
protected:
    // The capsule has radius 2 around the hole's axis, and the mask 1 << 8 admits layer 8 alone. A
    // gravityDirection of -1 puts the target at world height -1, which is why the case with a hole
    // at height 0.5 expects the same pull as one at height 0.
    GravitySource* MakeHole(glm::vec3 position, engine::ForceMode mode = engine::ForceMode::VelocityChange, float power = 1) {
        auto* hole = Make("Hole");
        hole->SetPosition(position);
        auto* source = hole->AddComponent<GravitySource>();
        source->power = power;
        source->gravityDirection = -1;
        source->capsuleRadius = 2;
        source->capsuleHeight = 1;
        source->forceMode = mode;
        source->layerMask = 1 << 8;
        return source;
    }
    // The sphere of radius 0.25 is what the capsule has to overlap, so a body is reached slightly
    // before its centre is inside.
    engine::Rigidbody* MakeBody(glm::vec3 position, int layer = 8, float mass = 1) {
        auto* item = Make("Item");
        item->SetLayer(layer);
        item->SetPosition(position);
        auto* body = item->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->mass = mass;
        item->AddComponent<engine::SphereCollider>()->radius = 0.25f;
        return body;
    }
};

TEST_F(GravitySourceTest, PushesEachBodyInTheCapsuleTowardThePointBelowTheHoleWithConstantMagnitude) {
    using engine::ForceMode;
    // From (1, 1, 1) to the target (0, -1, 0) the way is (-1, -2, -1), normalized because the
    // distance must not matter.
    const glm::vec3 diagonal = glm::normalize(glm::vec3(-1, -2, -1));
    struct Case {
        const char* name;
        float holeHeight;
        glm::vec3 item;  // relative to the hole's ground position (x, 0, z)
        int layer;
        ForceMode mode;
        float power, mass;
        glm::vec3 velocity;
        // Whether the step leaves the body spinning: false when there is no pull, or when the
        // pull's line runs through the body's centre, as it does straight above the target.
        bool turns;
    };
    // Power 3 from (2, 0.5, 0) has the direction (-2, -1.5, 0) of length 2.5, which gives (-2.4,
    // -1.8, 0), of magnitude 3. The modes differ in what they divide by: at power 1 and mass 2, an
    // impulse gives 0.5, a force 0.5 × Step, and an acceleration ignores the mass and gives Step.
    const Case cases[] = {
        {"beside the hole at the target height: horizontally inward", 0, {1.5f, -1, 0}, 8, ForceMode::VelocityChange, 1, 1, {-1, 0, 0}, true},
        {"straight above the target: straight down", 0, {0, 0.75f, 0}, 8, ForceMode::VelocityChange, 1, 1, {0, -1, 0}, false},
        {"up and aside: along the line to the target", 0, {1, 1, 1}, 8, ForceMode::VelocityChange, 1, 1, diagonal, true},
        {"at the target point: no force", 0, {0, -1, 0}, 8, ForceMode::VelocityChange, 1, 1, {0, 0, 0}, false},
        {"the hole's own height does not move the target", 0.5f, {1.5f, -1, 0}, 8, ForceMode::VelocityChange, 1, 1, {-1, 0, 0}, true},
        {"far from a strong pull: the same magnitude", 0, {2, 0.5f, 0}, 8, ForceMode::VelocityChange, 3, 1, 3.f * glm::normalize(glm::vec3(-2, -1.5f, 0)), true},
        {"beside the capsule", 0, {3, 0, 0}, 8, ForceMode::VelocityChange, 1, 1, {0, 0, 0}, false},
        {"below the capsule's lower end", 0, {0, -2.5f, 0}, 8, ForceMode::VelocityChange, 1, 1, {0, 0, 0}, false},
        {"on a layer the mask leaves out", 0, {1.5f, -1, 0}, 0, ForceMode::VelocityChange, 1, 1, {0, 0, 0}, false},
        {"as an impulse on mass 2", 0, {1.5f, -1, 0}, 8, ForceMode::Impulse, 1, 2, {-0.5f, 0, 0}, true},
        {"as a force on mass 2, over one step", 0, {1.5f, -1, 0}, 8, ForceMode::Force, 1, 2, {-0.5f * Step, 0, 0}, true},
        {"as an acceleration, over one step", 0, {1.5f, -1, 0}, 8, ForceMode::Acceleration, 1, 2, {-Step, 0, 0}, true},
    };
    // Each case around a hole of its own, far from the others.
    std::vector<engine::Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Holes stand 100 apart and reach about 2, so one shared step can serve all the cases
        // without one hole pulling another's body.
        const glm::vec3 ground(100.f * static_cast<float>(i), 0, 0);
        MakeHole(ground + glm::vec3(0, c.holeHeight, 0), c.mode, c.power);
        bodies.push_back(MakeBody(ground + c.item, c.layer, c.mass));
    }
    StepFrames(1, Step);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(bodies[i]->Velocity(), c.velocity, 1e-5f));
        // The force acts at the hole, not at the body's centre, so an off-centre pull turns it.
        EXPECT_EQ(glm::length(bodies[i]->AngularVelocity()) > 1e-6f, c.turns);
    }
}

TEST_F(GravitySourceTest, EachAttractedColliderOfABodyPullsItOnceAndCollidersWithoutABodyAreLeftAlone) {
    MakeHole({0, 0, 0});
    auto* twice = MakeBody({1.5f, -1, 0.25f});
    auto* second = twice->Object()->AddComponent<engine::SphereCollider>();
    second->radius = 0.25f;
    // This collider's centre lies at z 0, the body's at z 0.25. Were the direction taken from the
    // collider, the second pull would have no z part and the sum below would differ.
    second->center = {0, 0, -0.25f};
    auto* wall = Make("Wall");  // a static collider on the attracted layer
    wall->SetLayer(8);
    wall->SetPosition({-1.5f, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    auto* once = MakeBody({0, -1, 1.5f});
    StepFrames(1, Step);
    // Both colliders take the body's object position: the same direction, twice.
    EXPECT_TRUE(Near(twice->Velocity(), 2.f * glm::normalize(glm::vec3(-1.5f, 0, -0.25f)), 1e-5f));
    EXPECT_TRUE(Near(once->Velocity(), {0, 0, -1}, 1e-5f));
    EXPECT_EQ(wall->Position(), glm::vec3(-1.5f, 0, 0));
}

// At x 3 the body's sphere begins at 2.75, outside radius 2, so two steps leave it at rest. Radius
// 3 takes it in and adds a speed of 1 in the third step; the fourth adds another 1 after the phase
// has changed, hence 0, 0, 1, 2.
TEST_F(GravitySourceTest, AWiderRadiusReachesFromTheNextPhysicsStepInEveryPhase) {
    auto* source = MakeHole({0, 0, 0});
    auto* body = MakeBody({3, -1, 0});
    std::vector<float> speeds;
    for (int step = 0; step < 4; ++step) {
        if (step == 2) source->capsuleRadius = 3;  // as a level-up does between steps
        if (step == 3) phases()->StartCollectPhase();
        StepFrames(1, Step);
        speeds.push_back(glm::length(body->Velocity()));
    }
    EXPECT_EQ(testing_support::Rounded(speeds), testing_support::Rounded({0, 0, 1, 2}));
}

}  // namespace
