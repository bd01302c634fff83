/*
 * Supplies the mesh field and a MeshLink as the simulation state; the link is given this collider
 * itself, not a copy of its mesh.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/bullet/MeshLink.h"

namespace engine {

HOLE_REGISTER_COMPONENT(MeshCollider)

void MeshCollider::Reflect(FieldVisitor& fields) {
    Collider::Reflect(fields);
    fields("sharedMesh", mesh);
}

std::unique_ptr<ColliderLink> MeshCollider::CreateLink(Simulation& simulation) {
    return std::make_unique<MeshLink>(simulation, *this);
}

}  // namespace engine
