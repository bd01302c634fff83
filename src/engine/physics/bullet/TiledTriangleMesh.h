#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <glm/glm.hpp>

#include "engine/physics/bullet/GroundTileShape.h"
#include "engine/physics/bullet/TriangleEdgeInfo.h"

namespace engine {

/// A triangle mesh cut into tiles of neighbouring triangles, each its own small BVH
/// shape, so that moving a few vertices refits only the tiles that use them. A tile is
/// refitted whole, quantised to its new bounds (a partial refit stays inside the first
/// quantisation box, so geometry moved out of it would be missed).
/// The internal-edge data is kept for the whole mesh, across tile borders, and only the
/// triangles next to moved vertices are recomputed. Topology never changes after building.
class TiledTriangleMesh {
public:
    /// Roughly the number of triangles of a tile: big enough that few bodies straddle two
    /// tiles (each straddle is one more pair), small enough to refit in microseconds.
    static constexpr int TrianglesPerTile = 1024;

    /// Tiles the triangles of `indices` over `vertices`, multiplied by `scale`.
    TiledTriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                      glm::vec3 scale);
    ~TiledTriangleMesh();
    TiledTriangleMesh(const TiledTriangleMesh&) = delete;
    TiledTriangleMesh& operator=(const TiledTriangleMesh&) = delete;

    int TileCount() const { return static_cast<int>(tiles.size()); }
    /// The shape of `tile`, in the mesh's frame, with its internal-edge data attached.
    GroundTileShape& TileShape(int tile) const;

    /// What one Update did.
    struct Change {
        std::vector<int> tiles;  ///< The refitted tiles, ascending.
        btVector3 min{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
        btVector3 max{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT,
                      -BT_LARGE_FLOAT};  ///< Box around the moved triangles, before and after.
        btVector3 verticesMin{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
        btVector3 verticesMax{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT,
                              -BT_LARGE_FLOAT};  ///< Box around the moved vertices alone, before and after.
        bool Empty() const { return tiles.empty(); }
    };
    /// Takes `vertices` (as many as when built): spots the moved ones by comparing with
    /// the last copy, then refits the tiles and recomputes the edge data of the triangles
    /// they move.
    Change Update(const std::vector<glm::vec3>& vertices);

    /// Whether triangle `triangle` (as numbered inside `tile`) moved in the last Update.
    bool Moved(int tile, int triangle) const;
    /// Whether `point` (in the mesh's frame) lies within `tolerance` of a triangle of `tile`.
    bool OnSurface(int tile, const btVector3& point, btScalar tolerance) const;

private:
    struct Tile;
    void MakeShape(Tile& tile);
    void IndexTrianglesByVertex();
    void Refit(Tile& tile);
    void MarkMoved(std::size_t vertex);
    void RecomputeEdges(int triangle);

    glm::vec3 scale;
    std::vector<glm::vec3> source;  // the vertices as last taken, to spot moves
    std::vector<glm::vec3> scaled;  // what Bullet reads; never reallocated
    std::vector<int> order;         // the indices, tile after tile
    std::vector<int> tileOf;        // per triangle of `order`
    std::vector<int> trianglesOfVertexStart, trianglesOfVertex;
    TriangleEdgeInfo edges;
    std::vector<std::unique_ptr<Tile>> tiles;
    std::vector<char> moved;  // per triangle, for the last Update
    std::vector<int> movedTriangles;
    std::vector<unsigned> edgeStamp;  // dedupes the edge recomputations of one pass
    unsigned stamp = 0;
};

}  // namespace engine
