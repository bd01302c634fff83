/*
 * Checks which colliders the sphere and capsule queries report, and in what order. The tests place
 * objects, often without running a step, query the physics world and turn the result into strings
 * with Names. Whole lists are compared, so a duplicate, a missing entry or a wrong order fails
 * alike. Probe sizes are chosen to pass or miss a surface by a small margin.
 */
#include <string>
#include <vector>

#include "OpeningGround.h"
#include "PhysicsTest.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine {
namespace {

using PhysicsOverlap = PhysicsTest;

// Gives "object:collider type" in the order of the query, so two colliders on one object stay
// distinguishable.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (auto* collider : colliders) names.push_back(collider->Object()->Name() + ":" + collider->TypeName());
    return names;
}

// The ground has quads of 0.5 m and the probe cuts it in a circle of radius 0.87, touching many
// triangles that must still count as one collider. A trigger is reported too, and the two
// colliders of one body are listed separately.
TEST_F(PhysicsOverlap, FindsEachColliderOnceInCreationOrder) {
    OpeningGround ground(8, 16);  // many triangles under the probe
    CreateGround(ground.mesh);
    auto* pair = CreateBox({0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1, "pair");
    pair->AddComponent<SphereCollider>()->radius = 0.4f;
    CreateTrigger({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, "trigger");
    CreateSphere({5, 5, 5}, 0.5f, 0, "far");
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0.5f, 0}, 1.f)),
              (std::vector<std::string>{"ground:MeshCollider", "pair:BoxCollider", "pair:SphereCollider",
                                        "trigger:BoxCollider"}));
}

// The probes reach from x = 3.3 to 4.3 and from -1.3 to -0.3, while the box ends at 0.5 and -0.5.
// Touching one collider must not bring in its neighbour on the same body.
TEST_F(PhysicsOverlap, FindsOnlyTheTouchedColliderOfABody) {
    auto* body = CreateBox({0, 0, 0}, {1, 1, 1}, 1, "body");
    body->AddComponent<SphereCollider>()->center = {3, 0, 0};
    EXPECT_EQ(Names(physics.OverlapSphere({3.8f, 0, 0}, 0.5f)), std::vector<std::string>{"body:SphereCollider"});
    EXPECT_EQ(Names(physics.OverlapSphere({-0.8f, 0, 0}, 0.5f)), std::vector<std::string>{"body:BoxCollider"});
}

// The probe reaches from x = -0.2 to 2.2 and so touches all three boxes; differences between the
// cases come from the mask alone. A mask of 0 matches nothing.
TEST_F(PhysicsOverlap, FiltersOnTheLayerOfTheFoundColliderOnly) {
    CreateBox({0, 0, 0}, {1, 1, 1}, 0, "default");
    CreateBox({1, 0, 0}, {1, 1, 1}, 1, "attractable")->SetLayer(Layers::Attractable);
    CreateBox({2, 0, 0}, {1, 1, 1}, 0, "five")->SetLayer(5);
    struct Case {
        int mask;
        std::vector<std::string> found;
    } cases[] = {
        {Layers::AllMask, {"default:BoxCollider", "attractable:BoxCollider", "five:BoxCollider"}},
        {Layers::GetMask("Attractable"), {"attractable:BoxCollider"}},
        {Layers::GetMask("Default", "Attractable"), {"default:BoxCollider", "attractable:BoxCollider"}},
        {1 << 5, {"five:BoxCollider"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Names(physics.OverlapSphere({1, 0, 0}, 1.2f, c.mask)), c.found);
    }
}

TEST_F(PhysicsOverlap, CountsRealShapesNotBounds) {
    CreateSphere({0, 0, 0}, 1.f, 0, "ball");
    EXPECT_TRUE(physics.OverlapSphere({1.3f, 1.3f, 0}, 0.5f).empty());  // in the ball's bounds, outside the ball
    EXPECT_EQ(physics.OverlapSphere({1.1f, 0, 0}, 0.2f).size(), 1u);
}

// The spheres' centres are 1 m from the capsule's axis: 0.8 + 0.3 reaches them, 0.6 + 0.3 does
// not. The one at x = 7 is about 3.2 from the nearer end and stays out. Swapped ends must give the
// same list, and equal ends act as a sphere.
TEST_F(PhysicsOverlap, CapsuleCoversTheSegmentBetweenItsEnds) {
    for (float x : {-4.f, 0.f, 4.f, 7.f}) CreateSphere({x, 0, 1}, 0.3f, 0, std::to_string(int(x)));
    struct Case {
        glm::vec3 from, to;
        float radius;
        std::vector<std::string> found;
    } cases[] = {
        {{-4, 0, 0}, {4, 0, 0}, 0.8f, {"-4:SphereCollider", "0:SphereCollider", "4:SphereCollider"}},
        {{-4, 0, 0}, {4, 0, 0}, 0.6f, {}},
        {{4, 0, 0}, {-4, 0, 0}, 0.8f, {"-4:SphereCollider", "0:SphereCollider", "4:SphereCollider"}},
        {{0, -3, 1}, {0, 3, 1}, 0.1f, {"0:SphereCollider"}},
        {{7, 0, 1}, {7, 0, 1}, 0.1f, {"7:SphereCollider"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(Names(physics.OverlapCapsule(c.from, c.to, c.radius)), c.found);
    }
}

// No step runs here, so the query itself has to take up the positions set after creation.
TEST_F(PhysicsOverlap, SeesObjectsWhereTheyAreNow) {
    auto* box = CreateBox({0, 0, 0}, {1, 1, 1}, 0, "box");
    auto* ball = CreateSphere({0, 5, 0}, 0.5f, 1, "ball");
    ball->SetPosition({10, 0, 0});
    box->SetPosition({-10, 0, 0});
    EXPECT_EQ(Names(physics.OverlapSphere({10, 0, 0}, 0.1f)), std::vector<std::string>{"ball:SphereCollider"});
    EXPECT_EQ(Names(physics.OverlapSphere({-10, 0, 0}, 0.1f)), std::vector<std::string>{"box:BoxCollider"});
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f).empty());
}

TEST_F(PhysicsOverlap, SeesMovesAndNewCollidersSinceTheLastStep) {
    auto* carrier = SceneObject::Create("carrier");
    auto* child = SceneObject::Create("child");
    child->SetParent(carrier, false);
    child->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* ball = CreateSphere({5, 0, 0}, 0.5f, 1, "ball");
    // Keeps the ball at x = 5 through the step, away from the probe at the origin.
    Body(ball).useGravity = false;
    Step();
    // Shows that the child was found at its old place, which makes the empty result at the end
    // meaningful.
    ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    // Moves since the step, a parent's included, and a collider added and sized since.
    carrier->SetPosition({0, 0, 3});
    ball->SetPosition({0, 0, -3});
    auto* late = SceneObject::Create("late");
    late->SetPosition({-5, 0, 0});
    late->AddComponent<SphereCollider>()->radius = 2.f;
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 3}, 0.1f)), std::vector<std::string>{"child:SphereCollider"});
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, -3}, 0.1f)), std::vector<std::string>{"ball:SphereCollider"});
    // The probe is 1.5 from the new collider's centre, so it is found only if the radius of 2, set
    // after the component was added, counts.
    EXPECT_EQ(Names(physics.OverlapSphere({-3.5f, 0, 0}, 0.1f)), std::vector<std::string>{"late:SphereCollider"});
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f).empty());
}

TEST_F(PhysicsOverlap, ScalesShapesWithTheirObjects) {
    auto* capsule = SceneObject::Create("capsule");
    capsule->SetLocalScale({2, 3, 2});
    capsule->AddComponent<CapsuleCollider>();  // radius 0.5, height 2: now radius 1, height 6
    auto* box = CreateBox({10, 0, 0}, {1, 2, 1}, 0, "box");
    box->SetLocalScale({1, 0.5f, 3});
    // The scaled capsule ends at y = 3: this probe starts below that, while the one at 3.1 reaches
    // down just to 3.05.
    EXPECT_EQ(physics.OverlapSphere({0, 2.9f, 0}, 0.05f).size(), 1u);
    EXPECT_EQ(physics.OverlapSphere({0.95f, 0, 0}, 0.01f).size(), 1u);
    EXPECT_TRUE(physics.OverlapSphere({0, 3.1f, 0}, 0.05f).empty());
    // Scaling makes the box 1 x 1 x 3, so z = 1.45 is inside its half length of 1.5, and a probe
    // reaching down to y = 0.55 misses its top at 0.5.
    EXPECT_EQ(physics.OverlapSphere({10, 0, 1.45f}, 0.01f).size(), 1u);
    EXPECT_TRUE(physics.OverlapSphere({10, 0.6f, 0}, 0.05f).empty());
}

}  // namespace
}  // namespace engine
