#pragma once

#include <glm/glm.hpp>

namespace engine {

/// The solid a box, sphere or capsule collider stands for, in metres, with its object's
/// world scale already applied. Capsules run along their object's y axis.
struct PrimitiveShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.f};  ///< Box only.
    float radius = 0.f;          ///< Sphere and capsule.
    float height = 0.f;          ///< Capsule only: end to end, caps included.

    static PrimitiveShape Box(glm::vec3 halfExtents) { return {Kind::Box, halfExtents, 0.f, 0.f}; }
    static PrimitiveShape Sphere(float radius) { return {Kind::Sphere, glm::vec3(0.f), radius, 0.f}; }
    static PrimitiveShape Capsule(float radius, float height) {
        return {Kind::Capsule, glm::vec3(0.f), radius, height};
    }
    bool operator==(const PrimitiveShape&) const = default;
};

}  // namespace engine
