/*
 * Checks that a triangle mesh cut into tiles keeps the edge data Bullet would compute for the
 * whole mesh at once. One helper runs Bullet's generator over the full mesh, another collects the
 * data held by the tiles and puts it back into mesh order, and ExpectSameEdges compares the two
 * triangle by triangle. The tests place their dent on a tile border, where a tile alone lacks the
 * neighbours that decide an edge's angle. They do this for a fresh build and for an update after
 * vertices moved.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "OpeningGround.h"
#include "engine/physics/bullet/TiledTriangleMesh.h"

namespace engine {
namespace {

// Bullet's own edge data for the whole mesh, built in one go, keyed by corner positions.
std::vector<btTriangleInfo> EdgesBuiltAtOnce(const Mesh& mesh) {
    // The vertex array keeps pointers instead of copying, so this int copy has to outlive the
    // shape and the edge generation below.
    std::vector<int> indices(mesh.indices.begin(), mesh.indices.end());
    btTriangleIndexVertexArray array(int(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                     int(mesh.vertices.size()), const_cast<float*>(&mesh.vertices[0].x),
                                     sizeof(glm::vec3));
    btBvhTriangleMeshShape shape(&array, true);
    btTriangleInfoMap edges;
    btGenerateInternalEdgeInfo(&shape, &edges);
    // Triangles without an entry in Bullet's map keep a default btTriangleInfo. EdgesOfTiles
    // leaves the same default, so such triangles still compare equal.
    std::vector<btTriangleInfo> result(indices.size() / 3);
    for (std::size_t t = 0; t < result.size(); ++t)
        if (const btTriangleInfo* info = edges.find(btHashInt(int(t)))) result[t] = *info;
    return result;
}

// The tiles' edge data, matched back to the mesh's triangles by their corners.
std::vector<btTriangleInfo> EdgesOfTiles(const TiledTriangleMesh& tiles, const Mesh& mesh) {
    using Corners = std::array<float, 9>;
    // The key is exact and ordered: a corner that differs by one bit, or corners listed from
    // another start, make the lookup with at() throw. Order matters because the angles are stored
    // per edge V0V1, V1V2 and V2V0.
    auto cornersOf = [](const btVector3* c) {
        return Corners{c[0].x(), c[0].y(), c[0].z(), c[1].x(), c[1].y(), c[1].z(), c[2].x(), c[2].y(), c[2].z()};
    };
    std::map<Corners, std::size_t> triangleAt;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        btVector3 c[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = mesh.vertices[mesh.indices[3 * t + std::size_t(k)]];
            c[k] = btVector3(v.x, v.y, v.z);
        }
        triangleAt[cornersOf(c)] = t;
    }
    struct Collect : btTriangleCallback {
        std::function<void(btVector3*, int)> visit;
        void processTriangle(btVector3* corners, int, int index) override { visit(corners, index); }
    };
    std::vector<btTriangleInfo> result(mesh.indices.size() / 3);
    for (int tile = 0; tile < tiles.TileCount(); ++tile) {
        const btTriangleInfoMap* edges = tiles.TileShape(tile).getTriangleInfoMap();
        Collect collect;
        collect.visit = [&](btVector3* corners, int index) {
            // The index counts within the tile, not within the mesh, which is why the result slot
            // is found through the corners.
            if (const btTriangleInfo* info = edges->find(btHashInt(index)))
                result[triangleAt.at(cornersOf(corners))] = *info;
        };
        tiles.TileShape(tile).processAllTriangles(&collect, btVector3(-1e9, -1e9, -1e9), btVector3(1e9, 1e9, 1e9));
    }
    return result;
}

// The x of a border between two tiles, inside the ground.
float TileBorder(const TiledTriangleMesh& tiles, float groundMin) {
    float border = BT_LARGE_FLOAT;
    for (int tile = 0; tile < tiles.TileCount(); ++tile) {
        btVector3 min, max;
        tiles.TileShape(tile).getAabb(btTransform::getIdentity(), min, max);
        // The 0.1 skips tiles that begin at the ground's own edge: with a minimum of -8, a tile
        // must start right of -7.9. If none does, BT_LARGE_FLOAT is returned.
        if (min.x() > groundMin + 0.1f) border = std::min(border, min.x());
    }
    return border;
}

void ExpectSameEdges(const std::vector<btTriangleInfo>& got, const std::vector<btTriangleInfo>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t t = 0; t < got.size(); ++t) {
        SCOPED_TRACE(t);
        // 63 keeps the six lowest bits, Bullet's three convex and three swapped-normal flags, so
        // extra bits in the tiles' data do not count as a difference.
        EXPECT_EQ(got[t].m_flags & 63, want[t].m_flags & 63) << "Bullet's flags";
        EXPECT_NEAR(got[t].m_edgeV0V1Angle, want[t].m_edgeV0V1Angle, 1e-4f);
        EXPECT_NEAR(got[t].m_edgeV1V2Angle, want[t].m_edgeV1V2Angle, 1e-4f);
        EXPECT_NEAR(got[t].m_edgeV2V0Angle, want[t].m_edgeV2V0Angle, 1e-4f);
    }
}

// 16 m, 4,608 triangles: several tiles.
constexpr float Size = 16;
constexpr int Quads = 48;

TEST(PhysicsTiledTriangleMesh, KeepsTheEdgesOfTheWholeMeshAcrossTiles) {
    OpeningGround ground(Size, Quads);
    // Built from the flat ground just to learn where a border lies; the tiles under test are built
    // afterwards from the dented vertices.
    TiledTriangleMesh flat(ground.mesh->vertices, ground.mesh->indices, glm::vec3(1));
    ground.MoveOpening({TileBorder(flat, -Size / 2), 1}, 1.5f, 0.5f);
    TiledTriangleMesh tiles(ground.mesh->vertices, ground.mesh->indices, glm::vec3(1));
    EXPECT_GT(tiles.TileCount(), 3);
    ExpectSameEdges(EdgesOfTiles(tiles, *ground.mesh), EdgesBuiltAtOnce(*ground.mesh));
}

TEST(PhysicsTiledTriangleMesh, RebuildsOnlyTheTilesOfMovedTrianglesAndTheirEdges) {
    OpeningGround ground(Size, Quads);
    TiledTriangleMesh tiles(ground.mesh->vertices, ground.mesh->indices, glm::vec3(1));
    EXPECT_TRUE(tiles.Update(ground.mesh->vertices).Empty()) << "nothing moved";

    const glm::vec2 at(TileBorder(tiles, -Size / 2), 1.3f);  // across a tile border
    ground.MoveOpening(at, 0.9f, 0.5f);
    const TiledTriangleMesh::Change change = tiles.Update(ground.mesh->vertices);
    // A triangle that stayed put still gets a new edge angle when its neighbour tilts, so updated
    // tiles are compared with a full build.
    ExpectSameEdges(EdgesOfTiles(tiles, *ground.mesh), EdgesBuiltAtOnce(*ground.mesh));
    EXPECT_GE(change.tiles.size(), 2u);
    EXPECT_LT(int(change.tiles.size()), tiles.TileCount());
    // The reported bounds must cover both the old height 0 and the new depth -0.5, and 0.9 to each
    // side of the centre.
    EXPECT_LE(change.min.y(), -0.5f);
    EXPECT_GE(change.max.y(), 0.f);
    EXPECT_LE(change.min.x(), at.x - 0.9f);
    EXPECT_GE(change.max.x(), at.x + 0.9f);
    for (int tile = 0; tile < tiles.TileCount(); ++tile) {
        bool anyMoved = false;
        for (int t = 0; t < 4 * TiledTriangleMesh::TrianglesPerTile; ++t) anyMoved = anyMoved || tiles.Moved(tile, t);
        // Comparing with a count of exactly one also fails when a tile is listed twice.
        EXPECT_EQ(anyMoved, std::count(change.tiles.begin(), change.tiles.end(), tile) == 1) << tile;
    }
}

TEST(PhysicsTiledTriangleMesh, ARebuiltTileHasTheBoundsOfItsMovedTriangles) {
    OpeningGround ground(Size, Quads);
    TiledTriangleMesh tiles(ground.mesh->vertices, ground.mesh->indices, glm::vec3(1));
    for (auto& v : ground.mesh->vertices)
        if (v.x < -6) v.y = 3;
    const auto change = tiles.Update(ground.mesh->vertices);
    // Starts below the ground, so an update that reports no tiles fails the check instead of
    // passing by accident.
    float highest = -1;
    for (int tile : change.tiles) {
        btVector3 min, max;
        tiles.TileShape(tile).getAabb(btTransform::getIdentity(), min, max);
        highest = std::max(highest, max.y());
    }
    EXPECT_NEAR(highest, 3.f, 0.01f);
}

}  // namespace
}  // namespace engine
