#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A directional light (the sun): it shines along its object's forward direction
/// (+Z turned by the object's world rotation), everywhere alike.
class Light : public Component {
    HOLE_COMPONENT(Light)
public:
    glm::vec3 color{1.f};
    /// Multiplier of `color`; 1 is full daylight.
    float intensity = 1.f;

    /// Unit vector the light travels along, in world space.
    glm::vec3 Direction() const;

    void Reflect(FieldVisitor& fields) override { fields("color", color)("intensity", intensity); }
};

}  // namespace engine
