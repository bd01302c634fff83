#pragma once

#include <memory>

#include "engine/assets/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A static triangle mesh, as large as a whole ground, whose vertices may move every
/// frame (an opening that follows a hole). Whenever the mesh's Version() changed, the
/// next fixed step compares the vertices with the last ones taken, refits only the tiles
/// of the collider that hold moved triangles, drops the contacts cached on them, and wakes
/// the bodies over the moved part, so that they fall through an opening instead of
/// floating. Contacts are smoothed across the edges between triangles, so bodies rest and
/// roll on it as on flat ground, whichever way its triangles are wound. A mesh collider
/// never joins a Rigidbody's shape (triangle meshes do not simulate as moving bodies); it
/// follows its object like any static collider.
class MeshCollider : public Collider {
    HOLE_COMPONENT(MeshCollider)
public:
    /// The triangles, in the object's frame (multiplied by its world scale); may be null.
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh.Shared(); }
    /// Uses `mesh` from the next fixed step. Changing the mesh, its vertex or index count,
    /// or the object's scale rebuilds the whole collider; other index edits are not seen.
    void SetSharedMesh(std::shared_ptr<Mesh> newMesh) { mesh = AssetRef<Mesh>(std::move(newMesh)); }

    void Reflect(FieldVisitor& fields) override;

protected:
    std::unique_ptr<ColliderLink> CreateLink(Simulation& simulation) override;

private:
    AssetRef<Mesh> mesh;
};

}  // namespace engine
