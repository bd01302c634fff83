#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class BodyLink;

/// A body that the physics world moves: it falls, collides and is pushed, and every fixed
/// step writes its new pose into its object. Its shape is made of the colliders on its own
/// object (without any it moves but touches nothing); its centre of mass is the object's
/// origin. It joins the PhysicsWorld that is current when it wakes (Awake); its fields are
/// read at every fixed step, so edits apply from the next one (a forces call takes them at
/// once). Moving the object from code (SetPosition, re-parenting, a parent moving) puts the
/// body there at the next fixed step and keeps its velocity. While the object is inactive
/// in the hierarchy the body is out of the simulation; it comes back where its object is
/// then, still, unless a velocity was set meanwhile.
class Rigidbody : public Component {
    HOLE_COMPONENT(Rigidbody)
public:
    /// Kilograms; values under 1e-6 count as 1e-6.
    float mass = 1.f;
    bool useGravity = true;
    /// Moved only by its object (code, animation); pushes dynamic bodies, ignores forces.
    bool isKinematic = false;
    /// Every fixed step multiplies the velocity by 1 / (1 + drag·dt).
    float drag = 0.f;
    /// Every fixed step multiplies the angular velocity by 1 / (1 + angularDrag·dt).
    float angularDrag = 0.05f;
    /// Cap on the angular speed, rad/s, applied in every fixed step after contacts and
    /// forces are solved; a push at a distance can then tumble the body but not spin it
    /// up without end. Values under 0 count as 0.
    float maxAngularVelocity = 7.f;
    /// Sweeps fast moves, so that a small quick body does not pass through thin geometry.
    bool continuousCollision = false;

    Rigidbody();
    ~Rigidbody() override;

    /// World velocity, m/s (zero outside a simulation).
    glm::vec3 Velocity() const;
    /// Sets the world velocity now and wakes the body; kinematic bodies ignore it.
    void SetVelocity(glm::vec3 velocity);
    /// World angular velocity, rad/s.
    glm::vec3 AngularVelocity() const;
    /// Adds `force` through the centre of mass, read as `mode` says; a non-zero force
    /// wakes the body. Bodies out of the simulation ignore it.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// As AddForce, applied at `worldPoint`: it also turns the body by the torque
    /// (worldPoint − centre of mass) × force, read as `mode` says.
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Stops the body and puts it to sleep: it stays still until a force, a moving body
    /// touching it, or a change (a move of its object, a field edit, the ground under it
    /// changing) wakes it. Before its first step a body is still being set up: its
    /// colliders joining and its object being placed leave it asleep.
    void Sleep();
    /// Wakes the body; it sleeps again by itself after resting a while.
    void WakeUp();
    bool IsSleeping() const;

    void Reflect(FieldVisitor& fields) override;
    void Awake() override;
    void OnDestroy() override;
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    std::unique_ptr<BodyLink> link;
};

}  // namespace engine
