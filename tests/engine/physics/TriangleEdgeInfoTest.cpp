#include <random>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/bullet/TriangleEdgeInfo.h"

namespace engine {
namespace {

// A bumpy grid with a step (convex and concave folds), random diagonals, random
// windings, and a column of split vertices.
struct BumpyGrid {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    explicit BumpyGrid(int quads) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> height(-0.3f, 0.3f);
        std::bernoulli_distribution coin(0.5);
        const int side = quads + 1;
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x)
                vertices.push_back({float(x), (x == 3 ? 1.f : 0.f) + height(random), float(z)});
        // The quads right of the seam column use copies of the seam vertices.
        const int seam = quads / 2;
        std::vector<int> copyOf(vertices.size(), -1);
        for (int z = 0; z < side; ++z) {
            copyOf[z * side + seam] = int(vertices.size());
            vertices.push_back(vertices[z * side + seam]);
        }
        for (int z = 0; z < quads; ++z)
            for (int x = 0; x < quads; ++x) {
                auto corner = [&](int cx, int cz) {
                    return cx == seam && x >= seam ? copyOf[cz * side + cx] : cz * side + cx;
                };
                const int a = corner(x, z), b = corner(x + 1, z), c = corner(x + 1, z + 1), d = corner(x, z + 1);
                std::vector<int> quad =
                    coin(random) ? std::vector<int>{a, b, c, a, c, d} : std::vector<int>{a, b, d, b, c, d};
                for (int t = 0; t < 2; ++t) {
                    if (coin(random)) std::swap(quad[3 * t + 1], quad[3 * t + 2]);
                    indices.insert(indices.end(), quad.begin() + 3 * t, quad.begin() + 3 * t + 3);
                }
            }
    }
};

// The flags Bullet's generator sets; the open-corner flags are ours.
constexpr int BulletsFlags = 63;

TEST(PhysicsTriangleEdgeInfo, MatchesBulletsGeneratorOnEveryTriangle) {
    BumpyGrid grid(12);
    btTriangleIndexVertexArray mesh(int(grid.indices.size() / 3), grid.indices.data(), 3 * sizeof(int),
                                    int(grid.vertices.size()), &grid.vertices[0].x, sizeof(glm::vec3));
    btBvhTriangleMeshShape shape(&mesh, true);
    btTriangleInfoMap expected;
    btGenerateInternalEdgeInfo(&shape, &expected);

    TriangleEdgeInfo edges(grid.indices, grid.vertices);
    const int triangleCount = int(grid.indices.size() / 3);
    int convexEdges = 0, foldedEdges = 0;
    for (int t = 0; t < triangleCount; ++t) {
        SCOPED_TRACE(t);
        const btTriangleInfo* want = expected.find(btHashInt(t));
        btTriangleInfo got;
        ASSERT_EQ(edges.Compute(t, grid.indices, grid.vertices, got), want != nullptr);
        if (!want) continue;
        EXPECT_EQ(got.m_flags & BulletsFlags, want->m_flags);
        EXPECT_NEAR(got.m_edgeV0V1Angle, want->m_edgeV0V1Angle, 1e-4f);
        EXPECT_NEAR(got.m_edgeV1V2Angle, want->m_edgeV1V2Angle, 1e-4f);
        EXPECT_NEAR(got.m_edgeV2V0Angle, want->m_edgeV2V0Angle, 1e-4f);
        convexEdges +=
            __builtin_popcount(got.m_flags & (TRI_INFO_V0V1_CONVEX | TRI_INFO_V1V2_CONVEX | TRI_INFO_V2V0_CONVEX));
        for (float angle : {got.m_edgeV0V1Angle, got.m_edgeV1V2Angle, got.m_edgeV2V0Angle})
            foldedEdges += angle != 0.f && angle != SIMD_2_PI;
    }
    // The mesh has both convex and concave folds.
    EXPECT_GT(convexEdges, 20);
    EXPECT_GT(foldedEdges - convexEdges, 20);
}

TEST(PhysicsTriangleEdgeInfo, FlagsTheCornersOnTheOpenBorderOfTheMesh) {
    // The grid's outer edges are its only open ones (the split seam welds); corners on
    // them are flagged, also where the triangle touches the border with a corner only.
    BumpyGrid grid(6);
    TriangleEdgeInfo edges(grid.indices, grid.vertices);
    int flagged = 0, corners = 0;
    for (int t = 0; t < int(grid.indices.size() / 3); ++t) {
        SCOPED_TRACE(t);
        btTriangleInfo got;
        edges.Compute(t, grid.indices, grid.vertices, got);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 v = grid.vertices[std::size_t(grid.indices[std::size_t(3 * t + k)])];
            const bool onBorder = v.x == 0 || v.x == 6 || v.z == 0 || v.z == 6;
            EXPECT_EQ((got.m_flags & TriangleEdgeInfo::OpenCornerFlag[k]) != 0, onBorder) << "corner " << k;
            flagged += onBorder;
            ++corners;
        }
    }
    EXPECT_GT(flagged, 0);
    EXPECT_LT(flagged, corners);
}

}  // namespace
}  // namespace engine
