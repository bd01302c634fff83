/*
 * Builds a capsule from the scaled radius and height and exposes both fields after those of
 * Collider.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

HOLE_REGISTER_COMPONENT(CapsuleCollider)

PrimitiveShape CapsuleCollider::Shape(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float scaledRadius = std::abs(radius) * std::max(s.x, s.z);
    // Radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and height 3, not 2.
    return PrimitiveShape::Capsule(scaledRadius, std::max(std::abs(height) * s.y, 2.f * scaledRadius));
}

void CapsuleCollider::Reflect(FieldVisitor& fields) {
    Collider::Reflect(fields);
    fields("radius", radius)("height", height);
}

}  // namespace engine
