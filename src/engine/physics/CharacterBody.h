#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class PhysicsWorld;

/// A character that code moves: an upright capsule that walks over the ground, is stopped
/// by the colliders it meets and slides along them, climbs steps of up to `stepOffset`, and
/// falls under the PhysicsWorld's gravity. It is no body of the simulation: each SimpleMove
/// sweeps its capsule through the PhysicsWorld current at that call, against every collider
/// that takes part in contacts (static ones, ground meshes, rigid bodies where they are now)
/// except triggers and the colliders on its own object, then writes the result into its
/// object's world position. Nothing moves it between calls. For dynamic bodies to bump into
/// it and for triggers to report it, give its object a collider and a kinematic Rigidbody:
/// they follow the object like any kinematic body. Without a current PhysicsWorld it moves
/// through everything and does not fall. The same scene and calls give the same positions.
class CharacterBody : public Component {
    HOLE_COMPONENT(CharacterBody)
public:
    /// Metres, above 0.
    float radius = 0.5f;
    /// End to end, caps included, in metres; at least twice the radius.
    float height = 2.f;
    /// The middle of the capsule from the object's origin, in the object's frame (turned
    /// with it; the capsule itself stays upright and unscaled). The default puts the origin
    /// at the feet.
    glm::vec3 center{0.f, 1.f, 0.f};
    /// Metres, from 0 to the height: the highest ledge a grounded move steps up. Ledges lower
    /// than radius × (1 − cos slopeLimit) meet the rounded bottom as a walkable slope and
    /// are walked up whatever this is.
    float stepOffset = 0.3f;
    /// Degrees from the horizontal, 0 to 90: steeper surfaces are walls, neither walked up
    /// nor stood on.
    float slopeLimit = 45.f;
    /// Metres, above 0 and below the radius: the gap kept from the surfaces met, so that the
    /// next move starts clear of them.
    float skinWidth = 0.02f;

    /// The grounded move, once per frame: horizontally by `velocity` × `dt` (its y is
    /// ignored), vertically by the body's own falling speed, which grows by the world's
    /// gravity (its y) × `dt` at every call that starts in the air and is reset by landing.
    /// Pushes out of colliders that moved into it, slides along what it meets, steps up
    /// ledges (a step carries a walk of less than `skinWidth` that far) and keeps to the
    /// ground going down steps and slopes. `dt` is in seconds, ≥ 0.
    void SimpleMove(glm::vec3 velocity, float dt);
    /// Standing after the last move, on walkable ground or on the edge of a ledge no higher
    /// than a step above the capsule's lowest point.
    bool IsGrounded() const { return ground.has_value(); }
    /// The world velocity of the last move as made, in m/s: what it moved over its `dt`.
    glm::vec3 Velocity() const { return moveVelocity; }

    /// Rejects fields that make no capsule or no limit (see each field).
    void Reflect(FieldVisitor& fields) override;

private:
    /// What is wrong with the fields, or null.
    const char* FieldProblem() const;
    /// Moves the capsule centred at `from` by `walk` and the fall of `dt`; returns the new centre.
    glm::vec3 MoveThrough(PhysicsWorld& physics, glm::vec3 from, glm::vec3 walk, float dt);

    float fallSpeed = 0.f;         // m/s along y, negative when falling
    std::optional<float> ground;  // the height stood on after the last move
    glm::vec3 moveVelocity{0.f};
};

}  // namespace engine
