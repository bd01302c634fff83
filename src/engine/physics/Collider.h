#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "rx/Subject.h"

namespace engine {

class ColliderLink;
class Rigidbody;
class Simulation;
class TriggerTracker;

/// A shape of its object in the physics world. The colliders on the same object as a
/// Rigidbody form that body's shape. Any other collider is static: it stays where its
/// object is and jumps with it when the object moves (give it a kinematic Rigidbody to
/// push bodies along smoothly). A static collider that appears, leaves, moves or changes
/// wakes the bodies around its old and new place, so that none is left resting on air. A
/// collider on a child of a rigid-body object is such a static collider too, not a part
/// of the parent's body. A collider joins the PhysicsWorld that is current when it wakes
/// (Awake); its fields are read at every fixed step, so edits apply from the next one.
class Collider : public Component {
public:
    /// Takes part in no contact; reports the colliders that enter it instead.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in the object's frame (scaled with it).
    glm::vec3 center{0.f};

    Collider();
    ~Collider() override;

    /// The Rigidbody on this collider's own object, or null.
    Rigidbody* AttachedRigidbody() const;
    /// For a trigger: each collider that enters it, once per entry (leaving, or dropping out
    /// of the simulation, and coming back is a new entry), right after the fixed step in
    /// which the overlap began. The entries of a step come trigger by trigger, each trigger's
    /// in creation order of the entering colliders. A pair counts when at least one of the
    /// two objects has a Rigidbody; colliders on the trigger's own object never count.
    /// Each subscriber is a trigger callback of the component that subscribed: an error it
    /// throws is reported as such and the others still receive the entry.
    rx::Observable<Collider*> OnTriggerEnter() const;

    void Reflect(FieldVisitor& fields) override;
    void Awake() override;
    void OnDestroy() override;
    void OnActiveChanged(bool activeInHierarchy) override;

protected:
    /// The simulation state for this kind of collider.
    virtual std::unique_ptr<ColliderLink> CreateLink(Simulation& simulation) = 0;

private:
    friend class TriggerTracker;
    void RaiseTriggerEnter(Collider& other) { triggerEntered.OnNext(&other); }

    std::unique_ptr<ColliderLink> link;
    rx::Subject<Collider*> triggerEntered;
};

}  // namespace engine
