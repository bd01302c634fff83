/*
 * Prepares the edge angles and flags that Bullet reads to correct contacts on the inner edges of a
 * mesh. The constructor does the work that depends on connectivity: it welds equal positions,
 * pairs triangles over welded edges and marks the vertices on open edges. Compute only reads those
 * tables and measures the folds from the vertices it is handed, so it can be repeated for one
 * triangle after its vertices move. It needs the same indices and vertex numbering that the
 * constructor got.
 */
#include "engine/physics/bullet/TriangleEdgeInfo.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/physics/bullet/Convert.h"

namespace engine {

namespace {

// Corners of edge 0 (v0v1), 1 (v1v2) and 2 (v2v0), in the order Bullet measures them.
constexpr int EdgeCorners[3][2] = {{0, 1}, {1, 2}, {2, 0}};
constexpr int ConvexFlag[3] = {TRI_INFO_V0V1_CONVEX, TRI_INFO_V1V2_CONVEX, TRI_INFO_V2V0_CONVEX};
constexpr int SwapFlag[3] = {TRI_INFO_V0V1_SWAP_NORMALB, TRI_INFO_V1V2_SWAP_NORMALB, TRI_INFO_V2V0_SWAP_NORMALB};

// Equal positions must give equal keys, because the constructor compares only vertices of one key.
// Different positions may share a key, which costs an extra comparison.
std::uint64_t PositionKey(const glm::vec3& p) {
    // +0.f turns -0 into 0 so that both weld.
    auto bits = [](float f) {
        f += 0.f;
        std::uint32_t word;
        std::memcpy(&word, &f, sizeof word);
        return static_cast<std::uint64_t>(word);
    };
    return bits(p.x) * 0x9E3779B97F4A7C15ull ^ bits(p.y) * 0xC2B2AE3D27D4EB4Full ^ bits(p.z);
}

struct Triangle {
    btVector3 v[3];
    // The cross product is as long as twice the area, so `zeroArea` bounds four times the squared
    // area. It guards the normalisations in Compute against a zero length.
    bool Sound(btScalar zeroArea) const { return (v[1] - v[0]).cross(v[2] - v[0]).length2() >= zeroArea; }
};

// The unit normal of corners a, b, c, as btTriangleShape::calcNormal gives it.
btVector3 Normal(const btVector3& a, const btVector3& b, const btVector3& c) { return (b - a).cross(c - a).normalized(); }

Triangle Corners(int triangle, std::span<const int> indices, std::span<const glm::vec3> vertices) {
    Triangle t;
    for (int k = 0; k < 3; ++k) t.v[k] = ToBullet(vertices[static_cast<std::size_t>(indices[3 * triangle + k])]);
    return t;
}

}  // namespace

TriangleEdgeInfo::TriangleEdgeInfo(std::span<const int> indices, std::span<const glm::vec3> vertices)
    : welded(vertices.size()), neighbours(indices.size(), -1) {
    // Positions hash to buckets; equal positions within a bucket weld.
    std::unordered_multimap<std::uint64_t, int> byPosition;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto key = PositionKey(vertices[i]);
        welded[i] = static_cast<int>(i);
        auto [first, last] = byPosition.equal_range(key);
        for (auto it = first; it != last; ++it)
            if (vertices[static_cast<std::size_t>(it->second)] == vertices[i]) {
                welded[i] = it->second;
                break;
            }
        // Only the first vertex at a position enters the map, so a weld points straight at it:
        // positions P, Q, P give 0, 1, 0.
        if (welded[i] == static_cast<int>(i)) byPosition.emplace(key, static_cast<int>(i));
    }
    std::unordered_map<std::uint64_t, int> edgeOwner;  // welded edge -> first triangle*3+edge
    const int triangleCount = static_cast<int>(indices.size() / 3);
    for (int t = 0; t < triangleCount; ++t)
        for (int e = 0; e < 3; ++e) {
            auto a = static_cast<std::uint64_t>(welded[static_cast<std::size_t>(indices[3 * t + EdgeCorners[e][0]])]);
            auto b = static_cast<std::uint64_t>(welded[static_cast<std::size_t>(indices[3 * t + EdgeCorners[e][1]])]);
            // An edge walked from 7 to 3 or from 3 to 7 gets one key this way.
            if (a > b) std::swap(a, b);
            auto [it, fresh] = edgeOwner.emplace(a << 32 | b, 3 * t + e);
            if (fresh) continue;
            neighbours[static_cast<std::size_t>(3 * t + e)] = it->second / 3;
            // The owner keeps the first partner it meets: with triangles 0, 1 and 2 on one edge, 0
            // gets 1, while 1 and 2 both get 0.
            if (neighbours[static_cast<std::size_t>(it->second)] < 0)
                neighbours[static_cast<std::size_t>(it->second)] = t;
        }
    onOpenEdge.assign(vertices.size(), 0);
    for (int t = 0; t < triangleCount; ++t)
        for (int e = 0; e < 3; ++e)
            if (neighbours[static_cast<std::size_t>(3 * t + e)] < 0)
                for (int corner : EdgeCorners[e])
                    onOpenEdge[static_cast<std::size_t>(welded[static_cast<std::size_t>(indices[3 * t + corner])])] = 1;
}

bool TriangleEdgeInfo::Compute(int triangle, std::span<const int> indices, std::span<const glm::vec3> vertices,
                               btTriangleInfo& info) const {
    static const btTriangleInfoMap thresholds;
    const Triangle a = Corners(triangle, indices, vertices);
    if (!a.Sound(thresholds.m_zeroAreaThreshold)) return false;
    const btVector3 normalA = Normal(a.v[0], a.v[1], a.v[2]);

    // From here on `info` is overwritten, even when the result turns out false.
    info = btTriangleInfo();
    for (int k = 0; k < 3; ++k)
        if (onOpenEdge[static_cast<std::size_t>(welded[static_cast<std::size_t>(indices[3 * triangle + k])])])
            info.m_flags |= OpenCornerFlag[k];
    bool shared = false;
    for (int e = 0; e < 3; ++e) {
        const int other = Neighbour(triangle, e);
        if (other < 0) continue;
        const Triangle b = Corners(other, indices, vertices);
        if (!b.Sound(thresholds.m_zeroAreaThreshold)) continue;
        shared = true;

        // Corner numbers sum to 3, so edge 2, from 2 to 0, leaves corner 1.
        const int a0 = EdgeCorners[e][0], a1 = EdgeCorners[e][1], aOther = 3 - a0 - a1;
        auto cornerOfB = [&](int cornerOfA) {
            // Compared by weld, since split vertices give B other indices for the same corners.
            const int w = welded[static_cast<std::size_t>(indices[3 * triangle + cornerOfA])];
            for (int k = 0; k < 3; ++k)
                if (welded[static_cast<std::size_t>(indices[3 * other + k])] == w) return k;
            return 0;
        };
        const int b0 = cornerOfB(a0), b1 = cornerOfB(a1), bOther = 3 - b0 - b1;

        // The edge is taken against its direction in A, so that flat triangles on either side of
        // it get one normal, not opposite ones.
        const btVector3 normalB = Normal(b.v[b1], b.v[b0], b.v[bOther]);
        btScalar& angle = e == 0 ? info.m_edgeV0V1Angle : e == 1 ? info.m_edgeV1V2Angle : info.m_edgeV2V0Angle;
        if (normalA == normalB) {
            // One plane, wound alike (most of a ground): no fold, as the measure below finds.
            angle = -btScalar(0);
            continue;
        }
        const btVector3 edge = (a.v[a1] - a.v[a0]).normalized();
        // The in-plane directions away from the edge, into each triangle.
        btVector3 intoA = edge.cross(normalA).normalized();
        if (intoA.dot(a.v[aOther] - a.v[a0]) < 0) intoA = -intoA;
        btVector3 intoB = edge.cross(normalB).normalized();
        if (intoB.dot(b.v[bOther] - b.v[b0]) < 0) intoB = -intoB;

        btScalar correctedAngle = 0;
        bool convex = false;
        btVector3 fold = intoA.cross(intoB);
        // Near zero, both directions lie on one line and give no axis to turn about; the angle
        // then stays 0 and not convex.
        if (fold.length2() >= thresholds.m_planarEpsilon) {
            fold.normalize();
            const btVector3 upA = fold.cross(intoA).normalized();
            // The angle between the two triangles, from 0 to pi, where pi is flat. If B drops at a
            // right angle behind A's face, `opening` is pi/2 and the edge convex, so
            // `correctedAngle` is pi/2 and -pi/2 is stored; if B rises in front, the signs are
            // reversed.
            const btScalar opening = btAtan2(intoB.dot(upA), intoB.dot(intoA));
            convex = normalA.dot(intoB) < 0;
            correctedAngle = convex ? SIMD_PI - opening : opening - SIMD_PI;
        }
        // Bullet measures the turn about the edge taken the other way round.
        const btVector3 axis = a.v[a0] - a.v[a1];
        if (quatRotate(btQuaternion(axis, -correctedAngle), normalA).dot(normalB) < 0) info.m_flags |= SwapFlag[e];
        if (convex) info.m_flags |= ConvexFlag[e];
        angle = -correctedAngle;
    }
    return shared;
}

}  // namespace engine
