/*
 * Moves a hole beyond the edges of its ground and checks where it stands once the frame is over.
 * The tests move it during the frame's update; the bounds then correct the position late in the
 * same frame, and the opening in the ground mesh is placed from the corrected one. The permitted
 * area shrinks by the opening's current radius plus a clearance, so it changes with the hole's
 * size. The last test reads bounds from JSON without a scene and compares the load errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/LoadError.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/HoleBounds.h"
#include "game/collect/HoleManager.h"
#include "rx/Sources.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;
using testing_support::Near;

// Shared by the cases with x or z inverted: the message names the file, the place in the JSON and
// the rule for both axes, not the axis at fault.
const char* const inverted = "level.json: /objects/0/components/0: the bounds need minX ≤ maxX and minZ ≤ maxZ";

class HoleBoundsTest : public ComponentFixture {
protected:
    // The ground is deliberately uneven along z: its middle is (0, 1), so falling back to the
    // middle cannot be mistaken for falling back to the origin.
    HoleBoundsTest() {
        hole = Make("Hole");
        bounds = hole->AddComponent<HoleBounds>();
        bounds->minX = -10;
        bounds->maxX = 10;
        bounds->minZ = -6;
        bounds->maxZ = 8;
        bounds->clearance = 0;  // and no opening: the centre may go up to the edges
    }

    /// An opening of `radius` at size 1 around the hole's start at the origin: a ring of
    /// eight ground vertices that the HoleManager picks.
    HoleManager* AddOpening(float radius) {
        auto ground = std::make_shared<engine::Mesh>();
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.f * float(i));
            ground->vertices.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
        }
        // A ninth vertex far outside the ring. Each triangle joins two ring vertices to it, so the
        // mesh has ground that must stay where it is.
        ground->vertices.push_back({9, 0, 9});
        ground->indices = {0, 1, 8, 2, 3, 8, 4, 5, 8, 6, 7, 8};
        auto* groundObject = Make("Ground");
        auto* filter = groundObject->AddComponent<engine::MeshFilter>();
        filter->mesh = engine::AssetRef<engine::Mesh>(ground);
        auto* collider = groundObject->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(ground);
        auto* opening = hole->AddComponent<HoleManager>();  // after the bounds, as authored
        opening->meshFilter = filter;
        opening->meshCollider = collider;
        // Slightly more than the ring's radius, so that rounding in the sines and cosines cannot
        // leave a ring vertex out.
        opening->standardDistance = radius + 0.01f;
        return opening;
    }
    engine::SceneObject* hole = nullptr;
    HoleBounds* bounds = nullptr;
};

TEST_F(HoleBoundsTest, KeepsTheHoleOnTheGroundAtTheEndOfTheFrameWithoutTouchingItsHeight) {
    struct Case {
        const char* name;
        glm::vec3 moveTo, kept;
    };
    const Case cases[] = {
        {"inside", {3, 0.5f, -4}, {3, 0.5f, -4}},
        {"exactly on the edges", {10, 0.5f, -6}, {10, 0.5f, -6}},
        {"past +x", {12.5f, 0.5f, 1}, {10, 0.5f, 1}},
        {"past -x", {-11, 0.5f, 1}, {-10, 0.5f, 1}},
        {"past +z", {0, 0.5f, 9}, {0, 0.5f, 8}},
        {"past -z", {0, 0.5f, -30}, {0, 0.5f, -6}},
        {"past a corner, far below", {-15, -3, 11}, {-10, -3, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Moved in the frame's update, as the hole's movement does.
        rx::EveryUpdate().Take(1).Subscribe([&](rx::Unit) { hole->SetPosition(c.moveTo); });
        StepFrames(1);
        // Compared exactly: a kept coordinate is either the one moved to or the bound itself, with
        // no arithmetic that could round it while the margin is 0.
        EXPECT_EQ(hole->Position(), c.kept);
    }
}

TEST_F(HoleBoundsTest, TheOpeningFollowsTheKeptPositionInTheSameFrame) {
    auto ground = std::make_shared<engine::Mesh>();
    ground->vertices = {{0.5f, 0, 0}, {0, 0, 0.5f}, {5, 0, 5}};
    ground->indices = {0, 1, 2};
    auto* groundObject = Make("Ground");
    auto* filter = groundObject->AddComponent<engine::MeshFilter>();
    filter->mesh = engine::AssetRef<engine::Mesh>(ground);
    auto* collider = groundObject->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(ground);
    auto* opening = hole->AddComponent<HoleManager>();  // after the bounds, as authored
    opening->meshFilter = filter;
    opening->meshCollider = collider;
    opening->standardDistance = 1;
    // Lets the opening pick its vertices while the hole is still at the origin; the third, at (5,
    // 0, 5), is beyond standardDistance and stays ground.
    StepFrames(1);

    rx::EveryUpdate().Take(1).Subscribe([&](rx::Unit) { hole->SetPosition({14, 0, -2}); });
    StepFrames(1);
    // Kept at x 9.5: its opening's radius 0.5 inside the edge.
    const auto& placed = filter->SharedMesh()->vertices;
    EXPECT_TRUE(Near(placed[0], {10, 0, -2}));
    EXPECT_TRUE(Near(placed[1], {9.5f, 0, -1.5f}));
    EXPECT_EQ(placed[2], glm::vec3(5, 0, 5));
}

// The margin is 1.5 × size + 0.25. At size 5 it is 7.75: along x the hole may still go to -10 +
// 7.75 = -2.25, but along z the limits would be 1.75 and 0.25, the wrong way round, so the middle
// 1 is used. At size 7 the margin of 10.75 does the same to x. Each axis is decided on its own.
TEST_F(HoleBoundsTest, TheMarginFollowsTheOpeningsCurrentSize) {
    auto* opening = AddOpening(1.5f);
    bounds->clearance = 0.25f;
    StepFrames(1);
    struct Case {
        const char* name;
        float holeSize;
        glm::vec3 moveTo, kept;
    };
    // Ground x -10 … 10, z -6 … 8; the opening's radius is 1.5 × size.
    const Case cases[] = {
        {"size 1: 1.75 off the edges", 1, {30, 0, -30}, {8.25f, 0, -4.25f}},
        {"size 2: 3.25 off", 2, {30, 0, -30}, {6.75f, 0, -2.75f}},
        {"size 2, inside: left alone", 2, {-6.75f, 0, 4.75f}, {-6.75f, 0, 4.75f}},
        {"grown back to 1 where it was kept", 1, {6.75f, 0, -2.75f}, {6.75f, 0, -2.75f}},
        {"wider than the ground along z: its middle line", 5, {-30, 0, 30}, {-2.25f, 0, 1}},
        {"wider than the ground: its middle", 7, {-30, 0, 30}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed before the frame, so the correction at its end must already use the new size.
        opening->holeSize = c.holeSize;
        rx::EveryUpdate().Take(1).Subscribe([&](rx::Unit) { hole->SetPosition(c.moveTo); });
        StepFrames(1);
        EXPECT_TRUE(Near(hole->Position(), c.kept));
        EXPECT_NEAR(bounds->OpeningRadius(), 1.5f * c.holeSize, 1e-5f);
    }
}

// Equal limits are accepted and merely pin the hole to a line or point. The object is read by
// itself, without being added to a scene, so a failure can come from the reading alone.
TEST_F(HoleBoundsTest, AuthoredBoundsMustNotBeInverted) {
    struct Case {
        const char* name;
        const char* fields;
        const char* error;  // empty when the bounds load
    };
    const Case cases[] = {
        {"ordered", R"({"minX": -2, "maxX": 2, "minZ": -1, "maxZ": 1})", ""},
        {"a single line", R"({"minX": 2, "maxX": 2, "minZ": 1, "maxZ": 1})", ""},
        {"x inverted", R"({"minX": 3, "maxX": 2, "minZ": -1, "maxZ": 1})", inverted},
        {"z inverted", R"({"minX": -2, "maxX": 2, "minZ": 1, "maxZ": 0})", inverted},
        {"a clearance", R"({"minX": -2, "maxX": 2, "minZ": -1, "maxZ": 1, "clearance": 0.5})", ""},
        {"a negative clearance", R"({"minX": -2, "maxX": 2, "minZ": -1, "maxZ": 1, "clearance": -0.1})",
         "level.json: /objects/0/components/0: the clearance must not be negative"},
    };
    const engine::FieldContext context{"level.json", nullptr, nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HoleBounds read;
        const auto json = nlohmann::json::parse(c.fields);
        engine::JsonFieldReader reader(json, "/objects/0/components/0", context);
        // Stays empty when nothing is thrown, which is how the loading cases state their
        // expectation.
        std::string error;
        try {
            reader.Read(read);
        } catch (const engine::LoadError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
