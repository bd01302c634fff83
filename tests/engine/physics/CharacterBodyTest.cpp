#include <gtest/gtest.h>

#include "engine/physics/CharacterBody.h"
#include "PhysicsTest.h"

namespace engine {
namespace {

constexpr float dt = 0.02f;

class CharacterBodyTest : public PhysicsTest {
protected:
    CharacterBodyTest() { CreateBox({0, -0.5f, 0}, {40, 1, 40}, 0, "floor"); }
    CharacterBody* MakeBody(glm::vec3 feet) {
        auto* object = SceneObject::Create("walker");
        object->SetPosition(feet);
        return object->AddComponent<CharacterBody>();
    }
    /// Moves `body` with `velocity` for `frames` frames.
    void Walk(CharacterBody* body, glm::vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            body->SimpleMove(velocity, dt);
            Step();
        }
    }
};

TEST_F(CharacterBodyTest, FallsOntoTheGroundAndStandsThereEvenWithoutVelocity) {
    auto* body = MakeBody({0, 3, 0});
    Walk(body, glm::vec3(0.f), 20);
    EXPECT_FALSE(body->IsGrounded());
    EXPECT_LT(body->Velocity().y, -1.f) << "falling faster and faster";
    Walk(body, glm::vec3(0.f), 80);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(body->GetGameObject().Position().y, 0.f, 0.05f);
    EXPECT_NEAR(body->Velocity().y, 0.f, 1e-4f);
}

TEST_F(CharacterBodyTest, WalksByVelocityTimesTimeIgnoringItsHeight) {
    auto* body = MakeBody({0, 0.01f, 0});
    Walk(body, glm::vec3(0.f), 5);
    const glm::vec3 before = body->GetGameObject().Position();
    Walk(body, {2, 5, 0}, 50);
    EXPECT_TRUE(Near(body->GetGameObject().Position() - before, {2.f, 0, 0}, 0.02f));
}

TEST_F(CharacterBodyTest, StopsAtAWallAndSlidesAlongIt) {
    CreateBox({3, 1, 0}, {1, 2, 10}, 0, "wall");
    auto* body = MakeBody({0, 0.01f, 0});
    Walk(body, {4, 0, 1}, 100);
    const glm::vec3 at = body->GetGameObject().Position();
    EXPECT_LT(at.x, 3.f - 0.5f - 0.5f + 0.05f) << "kept out of the wall";
    EXPECT_GT(at.z, 1.5f) << "slid along it";
}

TEST_F(CharacterBodyTest, ClimbsLowStepsButNotHighOnes) {
    struct Case {
        float stepHeight;
        bool climbs;
    } cases[] = {{0.2f, true}, {0.6f, false}};
    for (const auto& c : cases) {
        auto* ledge = CreateBox({3, c.stepHeight / 2, 0}, {2, c.stepHeight, 4}, 0, "ledge");
        auto* body = MakeBody({0, 0.01f, 0});
        Walk(body, glm::vec3(0.f), 5);
        Walk(body, {3, 0, 0}, 60);
        const glm::vec3 at = body->GetGameObject().Position();
        EXPECT_EQ(at.x > 2.5f, c.climbs) << c.stepHeight << ": at " << at.x;
        if (c.climbs) EXPECT_NEAR(at.y, c.stepHeight, 0.05f);
        SceneObject::Destroy(ledge);
        SceneObject::Destroy(&body->GetGameObject());
        Step();
    }
}

}  // namespace
}  // namespace engine
