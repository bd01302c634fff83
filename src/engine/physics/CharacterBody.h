#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A walking capsule that code moves: it is kept out of solid colliders (sliding along
/// them), steps up ledges up to `stepOffset`, stands only on slopes up to `slopeLimit` and
/// falls under the current PhysicsWorld's gravity. It moves its object directly (kinematic:
/// nothing pushes it). Without a PhysicsWorld it moves freely and falls forever.
class CharacterBody : public Component {
    HOLE_COMPONENT(CharacterBody)
public:
    float radius = 0.5f;
    /// End to end, caps included.
    float height = 2.f;
    /// The capsule's centre from the object's origin, in the object's frame: by default the
    /// origin is at the feet.
    glm::vec3 center{0.f, 1.f, 0.f};
    float stepOffset = 0.3f;
    /// Steepest ground to stand on, degrees.
    float slopeLimit = 45.f;
    /// Gap kept from surfaces.
    float skinWidth = 0.02f;

    /// One grounded move of `dt` seconds: `velocity` across (its y is ignored) and the fall,
    /// whose speed grows by gravity × dt while not grounded and is lost on landing.
    void SimpleMove(glm::vec3 velocity, float dt);
    /// Standing on ground after the last move.
    bool IsGrounded() const { return grounded; }
    /// The velocity of the last move as made, m/s.
    glm::vec3 Velocity() const { return velocity; }

    void Reflect(FieldVisitor& fields) override;

private:
    /// Moves the capsule centre by `offset`, sliding along what it meets (up to `slides` times);
    /// returns the normal of the last surface met, or zero.
    glm::vec3 Sweep(glm::vec3& centre, glm::vec3 offset, int slides) const;

    bool grounded = false;
    float fallSpeed = 0.f;
    glm::vec3 velocity{0.f};
};

}  // namespace engine
