/*
 * Splits a triangle mesh into tiles, each with its own Bullet shape, so that moving some vertices
 * touches only the tiles around them. The constructor reorders the triangles by grid cell, makes a
 * tile of each run, and indexes the triangles by vertex. Update then compares the incoming
 * vertices with the last ones, marks the triangles of the changed ones, renews the edge data
 * around them and refits their tiles. The tile shapes read the shared vertex and index arrays in
 * place, so those arrays must not be reallocated while the shapes live.
 */
#include "engine/physics/bullet/TiledTriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/bullet/Convert.h"

namespace engine {

// Each tile is allocated on its own, so the addresses its shape holds stay valid while the list of
// tiles grows.
struct TiledTriangleMesh::Tile {
    int first = 0;  // first triangle in `order`
    int count = 0;
    btTriangleIndexVertexArray mesh;
    std::vector<char> flat;                  // per triangle inside the tile: inside a flat part of the ground
    btTriangleInfoMap edges;                 // keyed by the triangle's number inside the tile
    std::unique_ptr<GroundTileShape> shape;  // refers to the three above
};

namespace {

std::vector<glm::vec3> Scaled(const std::vector<glm::vec3>& vertices, glm::vec3 scale) {
    std::vector<glm::vec3> result(vertices.size());
    std::transform(vertices.begin(), vertices.end(), result.begin(), [&](const glm::vec3& v) { return v * scale; });
    return result;
}

// The indices reordered by the cell of a square grid over the mesh's two widest axes
// (stable inside a cell), with the cell of each reordered triangle.
std::vector<int> CellOrder(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                           std::vector<int>& cellOf) {
    // Left-over indices that do not fill a triangle are dropped: 7 indices give 2 triangles.
    const std::size_t triangleCount = indices.size() / 3;
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (auto index : indices) {
        low = glm::min(low, vertices[index]);
        high = glm::max(high, vertices[index]);
    }
    // The floor keeps a perfectly flat mesh from dividing by zero in cellAlong.
    const glm::vec3 extent = glm::max(high - low, glm::vec3(1e-6f));
    // The grid lies across the other two axes: extents (100, 3, 80) make y the narrowest, so axisA
    // is x and axisB is z.
    int narrowest = 2;
    for (int axis = 0; axis < 2; ++axis)
        if (extent[axis] < extent[narrowest]) narrowest = axis;
    const int axisA = narrowest == 0 ? 1 : 0, axisB = narrowest == 2 ? 1 : 2;
    // The root is rounded up: ten tiles' worth of triangles gives 3.16, so 4 cells a side and up
    // to 16 tiles.
    const int side = std::max(
        1, static_cast<int>(std::ceil(std::sqrt(double(triangleCount) / TiledTriangleMesh::TrianglesPerTile))));
    auto cellAlong = [&](float value, int axis) {
        // A value on the upper bound would land one past the end: with 4 cells it gives 4, which
        // is clamped to 3.
        return std::clamp(static_cast<int>((value - low[axis]) / extent[axis] * float(side)), 0, side - 1);
    };
    std::vector<int> cellOfTriangle(triangleCount);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const glm::vec3 centre =
            (vertices[indices[3 * t]] + vertices[indices[3 * t + 1]] + vertices[indices[3 * t + 2]]) / 3.f;
        cellOfTriangle[t] = cellAlong(centre[axisA], axisA) * side + cellAlong(centre[axisB], axisB);
    }
    std::vector<std::size_t> byCell(triangleCount);
    for (std::size_t t = 0; t < triangleCount; ++t) byCell[t] = t;
    // Each cell's triangles must end up next to each other, because a tile is one contiguous range
    // of the new order.
    std::stable_sort(byCell.begin(), byCell.end(),
                     [&](std::size_t a, std::size_t b) { return cellOfTriangle[a] < cellOfTriangle[b]; });
    std::vector<int> order;
    order.reserve(indices.size());
    cellOf.clear();
    for (auto t : byCell) {
        for (std::size_t k = 0; k < 3; ++k) order.push_back(static_cast<int>(indices[3 * t + k]));
        cellOf.push_back(cellOfTriangle[t]);
    }
    return order;
}

// The point of the triangle nearest to `p` (Ericson, Real-Time Collision Detection, 5.1.5).
btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // The point is beside edge ab, and d1 - d3 equals the squared length of ab. With a = (0, 0,
    // 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, -1, 0), d1 is 4 and d3 is -12, so the fraction
    // is 4 / 16 and the result (1, 0, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar sum = va + vb + vc;
    if (sum <= 0) return a;  // a degenerate triangle
    // Inside the triangle, the three products weigh the corners, and the nearest point is their
    // weighted mean.
    return a + ab * (vb / sum) + ac * (vc / sum);
}

void Grow(btVector3& min, btVector3& max, const glm::vec3& point) {
    min.setMin(ToBullet(point));
    max.setMax(ToBullet(point));
}

}  // namespace

TiledTriangleMesh::TiledTriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                                     glm::vec3 scale)
    : scale(scale), source(vertices), scaled(Scaled(vertices, scale)) {
    std::vector<int> cellOf;
    order = CellOrder(scaled, indices, cellOf);
    // Edge data covers the whole mesh under its global triangle numbers, so folds across tile
    // borders are found too.
    edges = TriangleEdgeInfo(order, scaled);
    const int triangleCount = static_cast<int>(order.size() / 3);
    // Cells become tiles; empty cells are skipped.
    tileOf.resize(cellOf.size());
    // The cells arrive sorted, so a change of cell starts a tile: cells 0, 0, 3, 3, 3 make one
    // tile with first 0 and count 2, and one with first 2 and count 3.
    for (std::size_t t = 0; t < cellOf.size(); ++t) {
        if (t == 0 || cellOf[t] != cellOf[t - 1]) {
            tiles.push_back(std::make_unique<Tile>());
            tiles.back()->first = static_cast<int>(t);
        }
        ++tiles.back()->count;
        tileOf[t] = TileCount() - 1;
    }
    // Shapes wait until the counting is over, since MakeShape uses the final number of triangles
    // of each tile.
    for (auto& tile : tiles) MakeShape(*tile);
    IndexTrianglesByVertex();
    moved.assign(static_cast<std::size_t>(triangleCount), 0);
    edgeStamp.assign(static_cast<std::size_t>(triangleCount), 0);
    ++stamp;
    for (int t = 0; t < triangleCount; ++t) RecomputeEdges(t);
}

TiledTriangleMesh::~TiledTriangleMesh() = default;

// The part points at the tile's own slice of the indices but at all the vertices, so indices stay
// global while Bullet numbers the triangles from 0 in each tile. A tile with first 2 starts 6
// integers into the order.
void TiledTriangleMesh::MakeShape(Tile& tile) {
    btIndexedMesh part;
    part.m_numTriangles = tile.count;
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(order.data() + 3 * tile.first);
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(scaled.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(scaled.data());
    part.m_vertexStride = sizeof(glm::vec3);
    tile.mesh.addIndexedMesh(part, PHY_INTEGER);
    tile.flat.assign(static_cast<std::size_t>(tile.count), 0);
    tile.shape = std::make_unique<GroundTileShape>(tile.mesh, tile.flat);
    tile.shape->setTriangleInfoMap(&tile.edges);
}

// Builds a flat table in which the triangles of vertex v lie from start[v] up to start[v + 1].
// Triangles (0, 1, 2) and (2, 1, 3) give starts 0, 1, 3, 5, 6 and the list 0, 0, 1, 0, 1, 1.
void TiledTriangleMesh::IndexTrianglesByVertex() {
    trianglesOfVertexStart.assign(scaled.size() + 1, 0);
    for (int index : order) ++trianglesOfVertexStart[static_cast<std::size_t>(index) + 1];
    for (std::size_t v = 0; v < scaled.size(); ++v) trianglesOfVertexStart[v + 1] += trianglesOfVertexStart[v];
    trianglesOfVertex.resize(order.size());
    // A copy of the starts serves as the next free slot of each vertex, leaving the starts
    // themselves intact.
    std::vector<int> filled(trianglesOfVertexStart.begin(), trianglesOfVertexStart.end() - 1);
    for (std::size_t i = 0; i < order.size(); ++i)
        trianglesOfVertex[static_cast<std::size_t>(filled[static_cast<std::size_t>(order[i])]++)] =
            static_cast<int>(i / 3);
}

GroundTileShape& TiledTriangleMesh::TileShape(int tile) const { return *tiles[static_cast<std::size_t>(tile)]->shape; }

// Expects as many vertices as the mesh was built with; MeshLink rebuilds when the count differs.
// The moved flags are cleared on entry, so Moved answers for the latest call only.
TiledTriangleMesh::Change TiledTriangleMesh::Update(const std::vector<glm::vec3>& vertices) {
    for (int t : movedTriangles) moved[static_cast<std::size_t>(t)] = 0;
    movedTriangles.clear();
    Change change;
    // Unchanged blocks are passed over with one memcmp each.
    constexpr std::size_t Block = 64;
    for (std::size_t start = 0; start < source.size(); start += Block) {
        const std::size_t end = std::min(source.size(), start + Block);
        if (std::memcmp(&source[start], &vertices[start], (end - start) * sizeof(glm::vec3)) == 0) continue;
        for (std::size_t v = start; v < end; ++v) {
            // Bytes can differ where values do not, as with 0 and -0, so each vertex of a
            // differing block is compared by value.
            if (source[v] == vertices[v]) continue;
            // The old place is added before the new one: a vertex dropping from y = 2 to 0 gives a
            // box from 0 to 2, which still reaches what rested on it.
            Grow(change.verticesMin, change.verticesMax, scaled[v]);
            source[v] = vertices[v];
            scaled[v] = vertices[v] * scale;
            Grow(change.verticesMin, change.verticesMax, scaled[v]);
            MarkMoved(v);
        }
    }
    // Moved vertices that no triangle uses end here, as no shape has changed.
    if (movedTriangles.empty()) return change;

    change.min = change.verticesMin;
    change.max = change.verticesMax;
    // All positions are already written, so the folds below are computed from the finished
    // surface. The new stamp lets each triangle be recomputed once, however many moved neighbours
    // it has.
    ++stamp;
    for (int t : movedTriangles) {
        // A moved triangle stretches up to its unmoved corners, and changes the folds
        // of its neighbours' shared edges.
        for (int k = 0; k < 3; ++k)
            Grow(change.min, change.max, scaled[static_cast<std::size_t>(order[static_cast<std::size_t>(3 * t + k)])]);
        RecomputeEdges(t);
        for (int e = 0; e < 3; ++e)
            if (const int neighbour = edges.Neighbour(t, e); neighbour >= 0) RecomputeEdges(neighbour);
        // Only the moved triangle's tile is listed: a neighbour that did not move gets new edge
        // data but keeps its bounds.
        change.tiles.push_back(tileOf[static_cast<std::size_t>(t)]);
    }
    std::sort(change.tiles.begin(), change.tiles.end());
    change.tiles.erase(std::unique(change.tiles.begin(), change.tiles.end()), change.tiles.end());
    for (int tile : change.tiles) Refit(*tiles[static_cast<std::size_t>(tile)]);
    return change;
}

// The box is taken afresh from all the tile's corners, because growing the old one could never
// shrink it.
void TiledTriangleMesh::Refit(Tile& tile) {
    btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
    for (int i = 3 * tile.first; i < 3 * (tile.first + tile.count); ++i) {
        const btVector3 corner = ToBullet(scaled[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
        min.setMin(corner);
        max.setMax(corner);
    }
    tile.shape->Refit(min, max);
}

// Takes the triangle's number inside the tile, as Bullet's contacts give it, and adds the tile's
// first to reach the global flag. Numbers out of range, such as -1, count as not moved.
bool TiledTriangleMesh::Moved(int tile, int triangle) const {
    const Tile& t = *tiles[static_cast<std::size_t>(tile)];
    return triangle >= 0 && triangle < t.count && moved[static_cast<std::size_t>(t.first + triangle)];
}

// The point is in the mesh's scaled frame, not in the world. The box query only gathers
// candidates, since its corners lie farther away than the tolerance; the exact distance decides.
bool TiledTriangleMesh::OnSurface(int tile, const btVector3& point, btScalar tolerance) const {
    struct Search : btTriangleCallback {
        btVector3 point;
        btScalar tolerance2 = 0;
        bool found = false;
        void processTriangle(btVector3* corners, int, int) override {
            if (!found)
                found = (NearestOnTriangle(point, corners[0], corners[1], corners[2]) - point).length2() <= tolerance2;
        }
    } search;
    search.point = point;
    search.tolerance2 = tolerance * tolerance;
    const btVector3 reach(tolerance, tolerance, tolerance);
    TileShape(tile).processAllTriangles(&search, point - reach, point + reach);
    return search.found;
}

// The flag doubles as a duplicate check, so a triangle with three moved corners is listed once.
void TiledTriangleMesh::MarkMoved(std::size_t vertex) {
    for (int i = trianglesOfVertexStart[vertex]; i < trianglesOfVertexStart[vertex + 1]; ++i) {
        const int t = trianglesOfVertex[static_cast<std::size_t>(i)];
        if (moved[static_cast<std::size_t>(t)]) continue;
        moved[static_cast<std::size_t>(t)] = 1;
        movedTriangles.push_back(t);
    }
}

void TiledTriangleMesh::RecomputeEdges(int triangle) {
    if (edgeStamp[static_cast<std::size_t>(triangle)] == stamp) return;
    edgeStamp[static_cast<std::size_t>(triangle)] = stamp;
    Tile& tile = *tiles[static_cast<std::size_t>(tileOf[static_cast<std::size_t>(triangle)])];
    const int inTile = triangle - tile.first;
    btTriangleInfo info;
    // Without a shared edge the entry is removed, so that data from an earlier shape of the
    // triangle does not linger.
    const bool shared = edges.Compute(triangle, order, scaled, info);
    if (shared)
        tile.edges.insert(btHashInt(inTile), info);
    else
        tile.edges.remove(btHashInt(inTile));
    // An edge without a neighbour keeps the angle 2π.
    tile.flat[static_cast<std::size_t>(inTile)] =
        shared && info.m_edgeV0V1Angle == 0 && info.m_edgeV1V2Angle == 0 && info.m_edgeV2V0Angle == 0;
}

}  // namespace engine
