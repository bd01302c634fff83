/*
 * Bakes a one-triangle mesh with two blend shapes and compares the result with the shared mesh.
 * The fixture builds the mesh and hands it to a renderer, and the tests then set weights by shape
 * index and bake into a mesh they own. Baking must leave the shared mesh as it was, so weights can
 * change between bakes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "support/WorldFixture.h"

namespace {

using engine::SkinnedMeshRenderer;

class SkinnedMeshRendererTest : public testing_support::WorldFixture {
protected:
    SkinnedMeshRendererTest() {
        auto mesh = std::make_shared<engine::Mesh>();
        // A flat triangle on the ground, facing up; "lift" raises the first corner, "push" moves all along x.
        mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
        mesh->indices = {0, 1, 2};
        mesh->colors = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        mesh->blendShapes = {{"lift", {{0, 2, 0}, {0, 0, 0}, {0, 0, 0}}}, {"push", {{4, 0, 0}, {4, 0, 0}, {4, 0, 0}}}};
        renderer = Make("truck")->AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = mesh;
    }
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, BakeAddsEachShapeByItsWeightAndRecalculatesNormals) {
    engine::Mesh baked;
    renderer->BakeMesh(baked);
    EXPECT_EQ(baked.vertices, renderer->SharedMesh()->vertices);
    EXPECT_EQ(baked.normals[0], glm::vec3(0, 1, 0));

    // Weights are percentages: "lift" at 50 raises the first corner by half of 2, and "push" at
    // 100 adds the full 4 to x, so (0, 0, 0) becomes (4, 1, 0).
    renderer->SetBlendShapeWeight(0, 50);
    renderer->SetBlendShapeWeight(1, 250);  // clamped to 100
    EXPECT_EQ(renderer->GetBlendShapeWeight(1), 100.f);
    renderer->BakeMesh(baked);
    EXPECT_EQ(baked.vertices, (std::vector<glm::vec3>{{4, 1, 0}, {4, 0, 1}, {5, 0, 0}}));
    EXPECT_EQ(baked.indices, renderer->SharedMesh()->indices);
    EXPECT_EQ(baked.colors, renderer->SharedMesh()->colors);
    EXPECT_TRUE(baked.blendShapes.empty());
    EXPECT_GT(baked.normals[0].x, 0.f) << "the lifted corner tilts the face";
    EXPECT_NEAR(glm::length(baked.normals[0]), 1.f, 1e-6f);
    EXPECT_EQ(renderer->SharedMesh()->vertices[0], glm::vec3(0, 0, 0));
}

// Only indices 0 and 1 exist. Each bad index logs one line, reads back as 0 and leaves the weights
// of the real shapes alone.
TEST_F(SkinnedMeshRendererTest, AWeightForAShapeThatDoesNotExistIsAnError) {
    std::vector<engine::LogLine> lines;
    auto listening = engine::Log::Lines().Subscribe([&](const engine::LogLine& l) { lines.push_back(l); });
    renderer->SetBlendShapeWeight(2, 50);
    renderer->SetBlendShapeWeight(-1, 50);
    listening.Dispose();
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(renderer->GetBlendShapeWeight(2), 0.f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.f);
}

}  // namespace
