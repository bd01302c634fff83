/*
 * Checks how a hole drags the ground around it: vertices within a radius of its position are
 * picked in the first frame, and from then on placed at the hole's position plus their stored
 * offset times its size. Each test steps whole frames and reads the result from the mesh that
 * filter and collider share, with the authored mesh as the unchanged reference. The hole has to
 * stand in its place before the first frame, as selection and offsets are taken there.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/HoleManager.h"
#include "rx/Sources.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;
using testing_support::Near;

// A ground at the origin whose vertices lie around the hole's start (2, 0, 3), within and
// just beyond the selection radius 1.5 (all coordinates exact in binary).
class HoleManagerTest : public ComponentFixture {
protected:
    HoleManagerTest() {
        authored = std::make_shared<engine::Mesh>();
        // 1.5078125 is 1.5 + 1/128, so vertices 2 and 7 miss the radius by less than a hundredth.
        // A strict comparison would lose 0, 1 and 6, and a tolerance wider than 1/128 would let 2
        // and 7 in.
        authored->vertices = {
            start + glm::vec3(1.5f, 0, 0),          // 0: exactly at the radius
            start + glm::vec3(0, 0, -1.5f),         // 1: exactly at the radius
            {start.x - 1.5078125f, 0, start.z},     // 2: a little farther
            start + glm::vec3(0.5f, -0.25f, 0.5f),  // 3: inside, below the hole
            {10, 0, 10},                            // 4: far away
            start + glm::vec3(-1, 0, 1),            // 5: inside
            start + glm::vec3(0, 1.5f, 0),          // 6: at the radius straight above
            {start.x, 0, start.z + 1.5078125f},     // 7: a little farther
        };
        authored->indices = {0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 0};
        auto* ground = Make("Ground");
        filter = ground->AddComponent<engine::MeshFilter>();
        filter->mesh = engine::AssetRef<engine::Mesh>(authored);
        collider = ground->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(authored);
        hole = Make("Hole");
        hole->SetPosition(start);
        manager = hole->AddComponent<HoleManager>();
        manager->meshFilter = filter;
        manager->meshCollider = collider;
        manager->standardDistance = 1.5f;
    }

    const std::vector<glm::vec3>& Placed() const { return filter->SharedMesh()->vertices; }

    const glm::vec3 start{2, 0, 3};
    std::shared_ptr<engine::Mesh> authored;
    engine::MeshFilter* filter = nullptr;
    engine::MeshCollider* collider = nullptr;
    engine::SceneObject* hole = nullptr;
    HoleManager* manager = nullptr;
};

TEST_F(HoleManagerTest, SelectsOnceTheVerticesWithinTheRadiusBoundaryIncludedWithTheirOffsets) {
    StepFrames(1);
    EXPECT_EQ(manager->VerticesIndx, (std::vector<int>{0, 1, 3, 5, 6}));
    EXPECT_EQ(manager->offSet, (std::vector<glm::vec3>{{1.5f, 0, 0}, {0, 0, -1.5f}, {0.5f, -0.25f, 0.5f}, {-1, 0, 1}, {0, 1.5f, 0}}));
    // From here only vertices 0 and 3 of the authored ring lie within 1.5 (vertex 0 is 1.0 away,
    // vertex 1 about 1.58), so a second selection would not leave a count of 5.
    hole->SetPosition({2.5f, 0, 3});
    manager->holeSize = 3;
    StepFrames(3);
    EXPECT_EQ(manager->VerticesIndx.size(), 5u) << "the selection is never repeated";
}

TEST_F(HoleManagerTest, PlacesTheSelectedVerticesAroundTheHoleSpreadByItsSize) {
    const std::vector<glm::vec3> before = authored->vertices;
    struct Case {
        const char* name;
        glm::vec3 move;  // from the start, made in the frame's update
        float holeSize;
    };
    const Case cases[] = {
        {"still, size 1: every vertex where it was", {0, 0, 0}, 1},
        {"size 2: twice as far in the same direction, height included", {0, 0, 0}, 2},
        {"moved: the ring moves with the hole", {1.25f, 0, -0.5f}, 1},
        {"moved and grown", {-3, 0, 2.5f}, 1.5f},
        {"back to the start at size 1", {0, 0, 0}, 1},
    };
    StepFrames(1);
    // The cases share one hole and run in order; the last would miss the authored places if
    // placement built on the previous frame instead of the stored offsets. In "moved and grown",
    // vertex 0 goes to (2 - 3 + 1.5 × 1.5, 0, 3 + 2.5) = (1.25, 0, 5.5).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->holeSize = c.holeSize;
        // The move is made during the frame, so placement has to run after it or the ring would
        // lag by one move. Take(1) ends the subscription with that update, before the references
        // it captures go out of scope.
        rx::EveryUpdate().Take(1).Subscribe([&](rx::Unit) { hole->SetPosition(start + c.move); });
        const unsigned version = filter->SharedMesh()->Version();
        StepFrames(1);
        // In the frame of the move, the drawn mesh and the collider's mesh are one instance.
        ASSERT_EQ(collider->SharedMesh(), filter->SharedMesh());
        EXPECT_GT(filter->SharedMesh()->Version(), version) << "marked changed for the collider";
        const auto& placed = Placed();
        ASSERT_EQ(placed.size(), before.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            const bool selected = i == 0 || i == 1 || i == 3 || i == 5 || i == 6;
            const glm::vec3 expected = selected ? start + c.move + (before[i] - start) * c.holeSize : before[i];
            EXPECT_TRUE(Near(placed[i], expected, 1e-6f));
        }
    }
    EXPECT_EQ(authored->vertices, before) << "the authored ground is never edited, only the filter's own instance";
    EXPECT_NE(filter->SharedMesh(), authored);
}

TEST_F(HoleManagerTest, WithNothingInReachNothingMovesButTheMeshIsStillHandedOverEveryFrame) {
    hole->SetPosition({40, 0, 40});
    StepFrames(1);
    EXPECT_TRUE(manager->VerticesIndx.empty());
    EXPECT_TRUE(manager->offSet.empty());
    // Holding the pointer keeps this instance alive while the filter is given another one below,
    // so identity can still be compared.
    auto instance = filter->SharedMesh();
    ASSERT_EQ(collider->SharedMesh(), instance);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        collider->SetSharedMesh(authored);  // something else took the collider's mesh
        // A clone has equal vertices, so only the pointer comparison shows that the manager put
        // its own instance back.
        filter->SetMesh(authored->Clone());
        hole->SetPosition({41.f + frame, 0, 40});
        StepFrames(1);
        EXPECT_EQ(filter->SharedMesh(), instance);
        EXPECT_EQ(collider->SharedMesh(), instance);
        EXPECT_EQ(instance->vertices, authored->vertices);
    }
}

TEST_F(HoleManagerTest, EasesTheRingToANewSizeOverTheGrowthTime) {
    manager->growthTime = 0.5f;
    manager->holeSize = 3;
    StepFrames(1);
    EXPECT_FLOAT_EQ(manager->PlacedSize(), 3) << "the first placement takes the size at once";
    // Taken from the authored mesh because the filter's instance is already spread by 3 at this
    // point.
    const glm::vec3 offset = authored->vertices[0] - start;  // the selected vertex 0, as authored
    struct Step {
        const char* name;
        float newSize;  // set before the frames; 0 leaves it
        int frames;     // of 1/60 s
        float placed;
    };
    // Growth is linear from the size placed when the target changes, over a full 0.5 s. From 3 to
    // 4, six frames are 0.1 s and give 3.2. Changing to 6 while at 4.5 gives 4.5 + 1.5 × 0.5 =
    // 5.25 after 15 frames; starting again from 4 would give 5.
    const Step steps[] = {
        {"a level-up: a fifth of the way after a tenth of a second", 4, 6, 3.2f},
        {"half way", 0, 9, 3.5f},
        {"there at the growth time", 0, 15, 4},
        {"and stays", 0, 10, 4},
        {"grown again", 5, 15, 4.5f},
        {"and again midway: on from where it is", 6, 15, 5.25f},
        {"there half a second after the last change", 0, 15, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.newSize > 0) manager->holeSize = step.newSize;
        StepFrames(step.frames);
        EXPECT_NEAR(manager->PlacedSize(), step.placed, 1e-4f);
        EXPECT_TRUE(Near(Placed()[0], start + offset * step.placed, 1e-3f));
    }
}

}  // namespace
