/*
 * Halves the scaled edges into half extents: size (2, 1, 1) at scale (1, -3, 1) gives (1, 1.5,
 * 0.5).
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

HOLE_REGISTER_COMPONENT(BoxCollider)

PrimitiveShape BoxCollider::Shape(glm::vec3 scale) const { return PrimitiveShape::Box(glm::abs(size * scale) * 0.5f); }

void BoxCollider::Reflect(FieldVisitor& fields) {
    Collider::Reflect(fields);
    fields("size", size);
}

}  // namespace engine
