#pragma once

#include "engine/physics/PrimitiveCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A box along its object's axes, centred on `center`.
class BoxCollider : public PrimitiveCollider {
    HOLE_COMPONENT(BoxCollider)
public:
    /// Edge lengths in metres, multiplied per axis by the object's world scale.
    glm::vec3 size{1.f};

    PrimitiveShape Shape(glm::vec3 scale) const override;
    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
