#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/physics/bullet/SideBySide.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class PrimitiveLink;
class Rigidbody;
class Simulation;

/// The simulation state of one Rigidbody, owned by the component: a btRigidBody whose
/// shape is made of its parts (the colliders on its object). Changes of shape or settings
/// take the body out of the world and back, so that no cached pair outlives them.
/// It tells the simulation when its object moves, and when it is new.
/// Once the simulation is gone (Detach) it holds no Bullet object and does nothing.
class BodyLink final : public TransformWatcher {
public:
    HOLE_SIDE_BY_SIDE(BodyLink)
    BodyLink(Simulation& simulation, Rigidbody& rigidbody);
    ~BodyLink();
    void TransformChanged() override;
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;

    SceneObject& Object() const;

    /// Refreshes its parts, takes edited fields, then the object's pose if it moved (a
    /// teleport keeps the velocity).
    void Refresh();
    /// As Refresh, for a body whose object and colliders have not moved since the last refresh.
    void RefreshFields();
    /// Asks for the memory RefreshFields reads, stage by stage: 0 the link itself, 1 the
    /// component and the list of parts, 2 the parts and their components.
    void Prefetch(int stage) const;
    /// Leaves the world (stopping) or joins it where the object is now.
    void SetActive(bool activeInHierarchy);
    /// Writes the pose of a body the step moved into its object, as a pose of its own (not a teleport).
    void WriteBack();
    /// Takes the world's gravity again (it changed).
    void TakeGravity();
    /// The simulation is going: drops every Bullet object and stays inert.
    void Detach();

    /// Parts: the colliders whose solids form the body's shape, in the order they joined.
    void AddPart(PrimitiveLink& part);
    void RemovePart(PrimitiveLink& part);
    /// A part's solid changed.
    void PartChanged();
    /// The part behind compound child `childIndex` (any index when the body has a single solid).
    PrimitiveLink* PartAt(int childIndex) const;

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    /// Cuts the angular speed down to the body's cap (rad/s); the solver calls it in every
    /// step once the velocities are solved, before the poses move.
    void LimitSpin();
    /// Applies `force` as `mode` says, at `worldPoint` when given, and wakes the body.
    void AddForce(glm::vec3 force, const glm::vec3* worldPoint, ForceMode mode);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    struct Settings {
        float mass;
        bool useGravity;
        bool isKinematic;
        float drag;
        float angularDrag;
        float maxAngularVelocity;
        bool continuousCollision;
        static Settings Of(const Rigidbody& rigidbody);
        bool operator==(const Settings&) const = default;
    };
    /// Makes the shape from the parts and applies the settings, out of the world meanwhile.
    void Rebuild();
    btCollisionShape* BuildShape();
    void ApplySettings(btCollisionShape& shape);
    void TakeFieldsIfEdited();
    void Teleport();
    void LeaveWorld();
    /// Changes before the body's first step set it up (its colliders join, its object is
    /// placed): a body put to sleep meanwhile stays asleep. Any later change wakes it.
    bool SettingUp() const { return !Stepped(); }
    /// Has been through a step in the world.
    bool Stepped() const;

    friend class Simulation;
    Simulation* simulation;
    Rigidbody& rigidbody;
    std::uint64_t sequence = 0;  // creation number, among bodies
    bool noted = false;          // in the simulation's list of changes
    bool inFull = false;         // noted: the Sync that takes the notes refreshes it in full
    std::vector<PrimitiveLink*> parts;
    std::unique_ptr<btCompoundShape> compound;  // the shape, unless a single centred part
    SideBySidePtr<btRigidBody> body;
    Settings applied{};
    unsigned transformVersion = 0;
    bool active = false;
    bool inWorld = false;
    bool stepped = false;           // through a step in the world before its latest joining
    std::uint64_t inWorldSince = 0;  // the simulation's step count when it last joined
    bool wasAwake = true;
};

}  // namespace engine
