/*
 * Gives a primitive collider a PrimitiveLink as its presence in the given simulation.
 */
#include "engine/physics/PrimitiveCollider.h"

#include "engine/physics/bullet/PrimitiveLink.h"

namespace engine {

std::unique_ptr<ColliderLink> PrimitiveCollider::CreateLink(Simulation& simulation) {
    return std::make_unique<PrimitiveLink>(simulation, *this);
}

}  // namespace engine
