#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/bullet/ColliderLink.h"

namespace engine {

class Mesh;
class MeshCollider;
class StaticObject;
class TiledTriangleMesh;

/// The simulation state of a MeshCollider: one static object per tile of the mesh. When
/// the mesh's version changes it takes the moved vertices, refits the tiles they touch,
/// wakes the bodies near the moved vertices and those whose resting contacts the moved
/// triangles no longer hold, and drops the cached contacts on moved triangles.
class MeshLink : public ColliderLink {
public:
    MeshLink(Simulation& simulation, MeshCollider& collider);
    ~MeshLink() override;

    void Refresh() override;
    void ForEachObject(const std::function<void(const btCollisionObject&)>& visit) const override;

protected:
    void ActiveChanged() override;
    void Release() override;

private:
    /// Another mesh, other counts, or (when the object moved) another scale.
    bool NeedsRebuild(bool moved) const;
    void Rebuild();
    void TakeMovedVertices();
    /// Cached contacts on moved triangles would hold bodies up over an opening: those of
    /// awake bodies go, and those of sleeping bodies that are off the ground now, waking them.
    void DropContactsOnMovedTriangles();
    /// Puts the tiles in or out of the world, and tells the triggers.
    void Place();
    btTransform Pose() const;

    MeshCollider& meshCollider;
    std::shared_ptr<Mesh> mesh;  // as built
    unsigned meshVersion = 0;
    std::size_t vertexCount = 0, indexCount = 0;
    glm::vec3 scale{1.f};
    glm::vec3 center{0.f};
    bool trigger = false;
    unsigned transformVersion;
    std::unique_ptr<TiledTriangleMesh> tiles;
    std::vector<std::unique_ptr<StaticObject>> objects;  // one per tile
};

}  // namespace engine
