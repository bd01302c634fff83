#pragma once

#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

namespace engine {

/// The BVH shape of one tile of a ground mesh, which also knows which of its triangles
/// lie inside a flat part of the ground (all three edges joining coplanar neighbours):
/// bodies there can only be pushed along the face normal. Every triangle mesh in the
/// simulation is one of these.
class GroundTileShape : public btBvhTriangleMeshShape {
public:
    /// `flat` holds one flag per triangle of `mesh`, kept up to date by the owner.
    GroundTileShape(btStridingMeshInterface& mesh, const std::vector<char>& flat)
        : btBvhTriangleMeshShape(&mesh, true), flat(flat) {}

    bool InsideFlatPart(int triangle) const { return flat[static_cast<std::size_t>(triangle)] != 0; }

    /// Takes moved vertices whose bounds are now `min`..`max` (exact): the tree is requantised
    /// to them and every node takes its triangles' new bounds. The tree keeps its shape (the
    /// triangles stay the same), so nothing is sorted again.
    void Refit(const btVector3& min, const btVector3& max) {
        getOptimizedBvh()->refit(m_meshInterface, min, max);
        m_localAabbMin = min;
        m_localAabbMax = max;
    }

    /// The unit normal of a triangle of a tile, in the tile's frame, by its winding.
    static btVector3 FaceNormal(const btTriangleShape& triangle) {
        const btVector3* v = triangle.m_vertices1;
        return (v[1] - v[0]).cross(v[2] - v[0]).normalized();
    }

private:
    const std::vector<char>& flat;
};

}  // namespace engine
