#pragma once

#include "engine/physics/PrimitiveCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A capsule along its object's y axis, centred on `center`.
class CapsuleCollider : public PrimitiveCollider {
    HOLE_COMPONENT(CapsuleCollider)
public:
    /// Metres, multiplied by the larger of the object's x and z world scale.
    float radius = 0.5f;
    /// End to end, caps included, in metres, multiplied by the object's y world scale;
    /// never less than the diameter.
    float height = 2.f;

    PrimitiveShape Shape(glm::vec3 scale) const override;
    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
