#pragma once

#include <span>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <glm/glm.hpp>

namespace engine {

/// The internal-edge data of a triangle mesh whose topology never changes, computed
/// one triangle at a time so that moved triangles can be updated alone. The values are
/// those btGenerateInternalEdgeInfo gives (what btAdjustInternalEdgeContacts reads),
/// but neighbours are found once from the indices: vertices at the same position count
/// as one, so split vertices still join their triangles.
class TriangleEdgeInfo {
public:
    /// Bits of btTriangleInfo::m_flags beyond Bullet's own (which stop at 32): corner 0, 1
    /// or 2 lies on an open edge of the mesh (an edge of one triangle only), such as the
    /// rim of an opening. Contacts there keep their true normal (GroundContactSmoothing).
    static constexpr int OpenCornerFlag[3] = {64, 128, 256};

    TriangleEdgeInfo() = default;
    /// Finds the neighbour across every edge of the triangles of `indices` (3 per triangle).
    TriangleEdgeInfo(std::span<const int> indices, std::span<const glm::vec3> vertices);

    /// The triangle across edge `edge` (0: v0v1, 1: v1v2, 2: v2v0) of `triangle`, or -1.
    int Neighbour(int triangle, int edge) const { return neighbours[3 * triangle + edge]; }

    /// The info of `triangle` with the vertices at `vertices`; false when no edge of it
    /// is shared with a sound triangle (Bullet then keeps no info for it).
    bool Compute(int triangle, std::span<const int> indices, std::span<const glm::vec3> vertices,
                 btTriangleInfo& info) const;

private:
    std::vector<int> welded;      // per vertex: the first vertex at the same position
    std::vector<int> neighbours;  // 3 per triangle
    std::vector<char> onOpenEdge; // per welded vertex
};

}  // namespace engine
