/*
 * Moves characters over floors, walls, steps, ramps and triggers and checks where they end up, how
 * fast they report to be going and whether they are grounded. The fixture calls SimpleMove and
 * then steps the world, once per frame, so falling builds up from call to call. Most tests first
 * let a character settle and then walk it. Several cases often share one scene, laid out far
 * enough apart not to touch. The last two tests need no physics scene: one moves a character
 * without physics, the other loads its fields from JSON.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "OpeningGround.h"
#include "PhysicsTest.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

constexpr float Skin = 0.02f;  // the default skinWidth: how high a character stands over the ground

// Characters moved once per frame, as a component's Update would, over grounds side by side.
class PhysicsCharacter : public PhysicsTest {
protected:
    struct Ground {
        const char* name;
        float x;  // the middle; the top is at y = 0
    };
    /// A static box and a ground mesh, both 20 m wide with their tops at y = 0.
    std::vector<Ground> CreateGrounds() {
        // One metre high and centred at -0.5, so the top is at 0. It spans x from 90 to 110, well
        // clear of the mesh around x = 0.
        CreateBox({100, -0.5f, 0}, {20, 1, 20}, 0, "floor");
        CreateGround(OpeningGround(20, 10).mesh);
        return {{"box", 100}, {"mesh", 0}};
    }

    static CharacterBody& CreateCharacter(glm::vec3 feet) {
        auto* object = SceneObject::Create("character");
        // The object's origin is at the feet, so the heights checked below are object positions.
        object->SetPosition(feet);
        return *object->AddComponent<CharacterBody>();
    }
    /// A character come to rest on the ground under `feet`.
    CharacterBody& CreateStandingCharacter(glm::vec3 feet) {
        auto& character = CreateCharacter(feet);
        // A few frames without walking let it settle at skin height, so the tests that follow do
        // not measure the landing.
        Move(character, glm::vec3(0), 0.1f);
        EXPECT_TRUE(character.IsGrounded());
        return character;
    }
    /// SimpleMove by `velocity` once a frame, for `seconds`.
    void Move(CharacterBody& character, glm::vec3 velocity, float seconds) {
        // Rounds instead of truncating: a quotient such as 9.9999 would otherwise lose a frame and
        // shift the expected distances.
        for (long frame = std::lround(seconds / Dt); frame > 0; --frame) {
            // The character moves before the world steps, the same order as a component's Update
            // ahead of the physics step.
            character.SimpleMove(velocity, Dt);
            Step();
        }
    }
    static glm::vec3 Feet(const CharacterBody& character) { return character.Object()->Position(); }
};

TEST_F(PhysicsCharacter, FallsWithZeroVelocityAndLandsGrounded) {
    for (const auto& g : CreateGrounds()) {
        SCOPED_TRACE(g.name);
        auto& character = CreateCharacter({g.x, 3, 0});
        // Call number k drops the character by k·g·Dt², and 1 + 2 + ... + 10 = 55, which makes
        // about 0.22 m of the 3 m fall.
        Move(character, glm::vec3(0), 0.2f);
        // Ten calls, each falling at the speed it has after gaining g·dt.
        EXPECT_NEAR(Feet(character).y, 3.f - 9.81f * Dt * Dt * 55.f, 1e-4f);
        EXPECT_TRUE(Near(character.Velocity(), {0, -9.81f * 0.2f, 0}, 1e-4f));
        EXPECT_FALSE(character.IsGrounded());
        // Falling 3 m takes about 0.8 s, so the character has landed and been at rest for a while
        // by the end of this second.
        Move(character, glm::vec3(0), 1);
        EXPECT_TRUE(Near(Feet(character), {g.x, Skin, 0}, 2e-3f));
        EXPECT_TRUE(character.IsGrounded());
        EXPECT_TRUE(Near(character.Velocity(), glm::vec3(0), 1e-3f)) << "stays where it landed";
    }
}

TEST_F(PhysicsCharacter, WalksVelocityTimesDtOnFlatGroundIgnoringTheVelocitysY) {
    for (const auto& g : CreateGrounds()) {
        SCOPED_TRACE(g.name);
        auto& character = CreateStandingCharacter({g.x - 5, 0, -5});
        const glm::vec3 start = Feet(character);
        // Two seconds at (3, 4) make (6, 8) along the ground. The 5 in y must neither lift the
        // character nor show up in its velocity.
        Move(character, {3, 5, 4}, 2);
        EXPECT_TRUE(Near(Feet(character), start + glm::vec3(6, 0, 8), 1e-3f));
        EXPECT_TRUE(Near(character.Velocity(), {3, 0, 4}, 1e-3f));
        EXPECT_TRUE(character.IsGrounded());
    }
}

TEST_F(PhysicsCharacter, StopsAtAWallAndSlidesAlongIt) {
    CreateBox({0, -0.5f, 0}, {40, 1, 80}, 0, "floor");
    struct Case {
        const char* wall;
        float mass;
        float z;
    } cases[] = {{"static box", 0, -20}, {"rigid body", 100, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall);
        // The wall reaches from z - 2 to z + 10, so the character still has wall beside it after
        // sliding 5 m.
        CreateBox({2, 1.5f, c.z + 4}, {1, 3, 12}, c.mass, c.wall);
        auto& character = CreateStandingCharacter({0, 0, c.z});
        // The wall is centred at x = 2 and 1 m thick, so its face is at 1.5 and the feet stop at
        // 0.98. The rigid body of mass 100 must hold just as well as the static box.
        const float stopX = 1.5f - 0.5f - Skin;  // the wall's face, less the radius and the skin
        // One second at 5 m/s would carry it far past the wall if nothing stopped it.
        Move(character, {5, 0, 0}, 1);
        EXPECT_TRUE(Near(Feet(character), {stopX, Skin, c.z}, 2e-3f));
        EXPECT_TRUE(Near(character.Velocity(), glm::vec3(0), 0.1f));
        // Only the x part of the walk is blocked; the z part must survive in full, 5 m in one
        // second.
        Move(character, {5, 0, 5}, 1);
        EXPECT_TRUE(Near(Feet(character), {stopX, Skin, c.z + 5}, 2e-3f)) << "keeps the part along the wall";
        EXPECT_TRUE(Near(character.Velocity(), {0, 0, 5}, 0.1f));
    }
}

TEST_F(PhysicsCharacter, ClimbsStepsUpToTheStepOffset) {
    CreateBox({0, -0.5f, 0}, {20, 1, 60}, 0, "floor");
    // The limit lies between the 0.29 that is climbed and the 0.32 that is not. Both are tried at
    // 0.3 m/s, and other heights at higher speeds, since speed must not decide the outcome.
    struct Case {
        float height;
        float speed;  // slowly, the bottom comes down on the edge at a slant steeper than the slope limit
        bool climbs;
    } cases[] = {
        {0.1f, 1, true},    {0.25f, 1, true},   {0.25f, 5, true},  {0.29f, 0.3f, true},
        {0.32f, 0.3f, false}, {0.32f, 5, false}, {0.6f, 5, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.height << " m at " << c.speed << " m/s");
        // Seven lanes from z = -24 to 24. The steps are 4 m wide, which leaves 4 m between
        // neighbours.
        const float z = -24.f + 8.f * float(i);
        // Centred at half its height, the step stands on the floor and covers x from 2 to 6.
        CreateBox({4, 0.5f * c.height, z}, {4, c.height, 4}, 0, "step");
        auto& character = CreateStandingCharacter({0, 0, z});
        // Dividing by the speed makes each walk 3 m long: a climber ends near x = 3, on the step,
        // and a blocked character stays short of the edge at 2.
        Move(character, {c.speed, 0, 0}, 3.f / c.speed);
        if (c.climbs) {
            EXPECT_NEAR(Feet(character).y, c.height + Skin, Skin / 2) << "within the skin";
            EXPECT_GT(Feet(character).x, 2.5f);
            EXPECT_TRUE(character.IsGrounded());
        } else {
            EXPECT_NEAR(Feet(character).y, Skin, 2e-3f);
            EXPECT_LT(Feet(character).x, 2.f);
        }
    }
}

TEST_F(PhysicsCharacter, WalksUpSlopesUpToTheSlopeLimitOnly) {
    CreateBox({0, -0.5f, 0}, {20, 1, 20}, 0, "floor");
    // 44 and 46 degrees bracket the default limit closely, and 30 and 60 lie well to either side.
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{30, true}, {44, true}, {46, false}, {60, false}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.degrees);
        const float z = -6.f + 4.f * float(i), a = glm::radians(c.degrees);
        // A 6 m ramp rising in +x from the floor at x = 2.
        const glm::vec3 normal(-std::sin(a), std::cos(a), 0), topMiddle(2 + 3 * std::cos(a), 3 * std::sin(a), z);
        // The box is 1 m thick, so its centre sits half a metre below the top face, along the
        // normal. That puts the lower edge of the top face exactly at x = 2, y = 0, with no lip to
        // step over.
        CreateBox(topMiddle - 0.5f * normal, {6, 1, 2}, 0, "ramp")->SetRotation(glm::angleAxis(a, glm::vec3(0, 0, 1)));
        auto& character = CreateStandingCharacter({0, 0, z});
        // The walk is 4 m long, enough to go well past the foot of the ramp if the slope lets it.
        Move(character, {2, 0, 0}, 2);
        if (c.climbs) {
            EXPECT_GT(Feet(character).y, 0.5f);
            EXPECT_TRUE(character.IsGrounded());
        } else {
            EXPECT_LT(Feet(character).y, 0.1f);
            EXPECT_LT(Feet(character).x, 2.f);
        }
    }
}

TEST_F(PhysicsCharacter, PassesThroughTriggersAndItsOwnColliders) {
    CreateBox({0, -0.5f, 0}, {20, 1, 20}, 0, "floor");
    // Spans x from 1.5 to 2.5, right across the path from 0 to 5.
    auto* trigger = CreateTrigger({2, 1.5f, 0}, {1, 3, 4});
    std::vector<std::string> entered;
    trigger->GetComponent<Collider>()->OnTriggerEnter().Subscribe(
        [&](Collider* other) { entered.push_back(other->Object()->Name()); });
    auto& character = CreateCharacter({0, 0.5f, 0});
    // Its own kinematic body, for the trigger to see it.
    character.Object()->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    character.Object()->AddComponent<Rigidbody>()->isKinematic = true;
    Move(character, glm::vec3(0), 0.5f);
    ASSERT_TRUE(character.IsGrounded());
    // Arriving at x = 5 shows that neither the trigger nor the character's own capsule held it
    // back.
    Move(character, {5, 0, 0}, 1);
    EXPECT_TRUE(Near(Feet(character), {5, Skin, 0}, 2e-3f));
    EXPECT_EQ(entered, std::vector<std::string>{"character"});
}

TEST_F(PhysicsCharacter, GetsOutOfTheGroundItStartsIn) {
    for (const auto& g : CreateGrounds()) {
        SCOPED_TRACE(g.name);
        auto& character = CreateCharacter({g.x, -0.3f, 0});
        // A single call has to lift it the 0.3 m out of the ground, up to the skin's height.
        character.SimpleMove(glm::vec3(0), Dt);
        EXPECT_TRUE(Near(Feet(character), {g.x, Skin, 0}, 2e-3f));
        EXPECT_TRUE(character.IsGrounded());
    }
}

TEST(CharacterBodyWithoutPhysics, MovesThroughEverythingAndDoesNotFall) {
    // No physics system is added to this world, so there is nothing to collide with and no
    // gravity.
    World world;
    world.Scenes().SetBuildList({"test"});
    world.Scenes().LoadScene(0);
    auto* object = SceneObject::Create("character");
    object->SetPosition({1, 2, 3});
    auto& character = *object->AddComponent<CharacterBody>();
    // Three calls of 0.5 s at (2, 4) add (3, 6) to x and z. The -5 in y is ignored, so y stays at
    // 2.
    for (int frame = 0; frame < 3; ++frame) character.SimpleMove({2, -5, 4}, 0.5f);
    EXPECT_TRUE(Near(object->Position(), {4, 2, 9}, 1e-5f));
    EXPECT_TRUE(Near(character.Velocity(), {2, 0, 4}, 1e-5f));
    EXPECT_FALSE(character.IsGrounded());
}

TEST(CharacterBodyFields, AreCheckedWhenAuthored) {
    // Fields left out keep their defaults, and the rules are checked on the combination. A radius
    // of 1.5 alone therefore fails on the height, and a skin of 0.5 fails because it is not below
    // the default radius.
    struct Case {
        const char* fields;
        const char* named;  // in the error; null when the fields load
    } cases[] = {
        {R"({"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.2, "slopeLimit": 60,
             "skinWidth": 0.01})",
         nullptr},
        {R"({"radius": 0})", "character.json: /components/0: radius: must be above 0"},
        {R"({"radius": 1.5})", "/components/0: height: must be at least twice the radius"},
        {R"({"stepOffset": -0.1})", "/components/0: stepOffset: must be between 0 and the height"},
        {R"({"stepOffset": 2.5})", "/components/0: stepOffset: must be between 0 and the height"},
        {R"({"slopeLimit": 91})", "/components/0: slopeLimit: must be between 0 and 90 degrees"},
        {R"({"skinWidth": 0})", "/components/0: skinWidth: must be above 0 and below the radius"},
        {R"({"skinWidth": 0.5})", "/components/0: skinWidth: must be above 0 and below the radius"},
    };
    const FieldContext context{"character.json", nullptr, nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        CharacterBody character;
        const auto fields = nlohmann::json::parse(c.fields);
        JsonFieldReader reader(fields, "/components/0", context);
        try {
            reader.Read(character);
            // Reached only when nothing was thrown, so a case that expects an error fails here.
            EXPECT_EQ(c.named, nullptr);
        } catch (const LoadError& error) {
            ASSERT_NE(c.named, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    // Reads the valid case again to check that the values reach the fields, which the loop does
    // not look at.
    CharacterBody character;
    const auto fields = nlohmann::json::parse(cases[0].fields);
    JsonFieldReader(fields, "", context).Read(character);
    EXPECT_EQ(character.radius, 0.4f);
    EXPECT_EQ(character.height, 1.8f);
    EXPECT_EQ(character.center, glm::vec3(0, 0.9f, 0));
    EXPECT_EQ(character.stepOffset, 0.2f);
    EXPECT_EQ(character.slopeLimit, 60.f);
    EXPECT_EQ(character.skinWidth, 0.01f);
}

}  // namespace
}  // namespace engine
