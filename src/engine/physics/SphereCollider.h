#pragma once

#include "engine/physics/PrimitiveCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A sphere centred on `center`.
class SphereCollider : public PrimitiveCollider {
    HOLE_COMPONENT(SphereCollider)
public:
    /// Metres, multiplied by the largest axis of the object's world scale.
    float radius = 0.5f;

    PrimitiveShape Shape(glm::vec3 scale) const override;
    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
