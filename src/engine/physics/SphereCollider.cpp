/*
 * Sizes a sphere from its radius and world scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

HOLE_REGISTER_COMPONENT(SphereCollider)

PrimitiveShape SphereCollider::Shape(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    // Signs are dropped: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return PrimitiveShape::Sphere(std::abs(radius) * std::max({s.x, s.y, s.z}));
}

void SphereCollider::Reflect(FieldVisitor& fields) {
    Collider::Reflect(fields);
    fields("radius", radius);
}

}  // namespace engine
