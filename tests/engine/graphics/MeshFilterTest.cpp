/*
 * Checks when a mesh filter shares an authored mesh and when it owns one: SharedMesh() hands out
 * the current mesh as it is, while the first Mesh() call swaps in a private copy that later calls
 * return again.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MeshFilter.h"
#include "support/WorldFixture.h"

namespace {

class MeshFilterTest : public testing_support::WorldFixture {};

TEST_F(MeshFilterTest, EditingTakesAnOwnCopyAndLeavesTheSharedAssetUntouched) {
    auto asset = std::make_shared<engine::Mesh>();
    asset->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    asset->indices = {0, 1, 2};
    auto* filter = Make("crate")->AddComponent<engine::MeshFilter>();
    filter->mesh = asset;
    EXPECT_EQ(filter->SharedMesh(), asset);

    auto own = filter->Mesh();
    EXPECT_NE(own, asset);
    EXPECT_EQ(filter->Mesh(), own);
    EXPECT_EQ(filter->SharedMesh(), own) << "the filter draws its own copy from now on";
    own->SetVertices({{0, 2, 0}, {1, 2, 0}, {0, 2, 1}});
    EXPECT_EQ(asset->vertices[0], glm::vec3(0, 0, 0));

    auto replacement = std::make_shared<engine::Mesh>();
    // A mesh given through SetMesh counts as the filter's own, so Mesh() returns this very object
    // and copies nothing.
    filter->SetMesh(replacement);
    EXPECT_EQ(filter->Mesh(), replacement);
}

TEST_F(MeshFilterTest, WithoutAnAuthoredMeshTheOwnMeshStartsEmpty) {
    auto* filter = Make("empty")->AddComponent<engine::MeshFilter>();
    EXPECT_EQ(filter->SharedMesh(), nullptr);
    ASSERT_NE(filter->Mesh(), nullptr);
    EXPECT_TRUE(filter->Mesh()->vertices.empty());
}

}  // namespace
