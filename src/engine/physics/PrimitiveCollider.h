#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveShape.h"

namespace engine {

/// A collider of one convex solid (box, sphere or capsule) whose size follows its
/// object's world scale.
class PrimitiveCollider : public Collider {
public:
    /// The solid for an object of world scale `scale` (per axis).
    virtual PrimitiveShape Shape(glm::vec3 scale) const = 0;

protected:
    std::unique_ptr<ColliderLink> CreateLink(Simulation& simulation) override;
};

}  // namespace engine
