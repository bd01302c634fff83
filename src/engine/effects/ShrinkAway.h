#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Takes its object out of the scene gently: from the frame it starts, the object's
/// scale shrinks to nothing over `seconds` (ease in), and then the object is destroyed.
class ShrinkAway : public Component {
    HOLE_COMPONENT(ShrinkAway)
public:
    float seconds = 0.35f;

    /// Adds a ShrinkAway to `object` unless it already has one (or is being destroyed).
    static void Begin(SceneObject& object, float seconds);

    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& fields) override { fields("seconds", seconds); }

private:
    glm::vec3 startScale{1.f};
    float age = 0;
};

}  // namespace engine
