#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/CurrentInstance.h"
#include "engine/physics/Layers.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

class Collider;
class Simulation;

/// The physics of the running World, as a frame system. Create one and add it to the
/// world (`World::Current().AddSystem(&physics)`); the rigid bodies and colliders that
/// wake while it is current join it. Components that outlive it just leave the simulation.
/// The simulation is deterministic: the same scene and inputs step to the same poses.
class PhysicsWorld : public FrameSystem, public CurrentInstance<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// One fixed step of `dt` seconds: takes the scene's changes (moved objects, edited
    /// fields and meshes), simulates once, writes the poses of the moving bodies into their
    /// objects, then raises the trigger entries.
    void FixedStep(float dt) override;

    /// m/s²; (0, -9.81, 0) unless set.
    glm::vec3 Gravity() const;
    /// Pulls every body with useGravity from the next step on.
    void SetGravity(glm::vec3 gravity);

    /// The colliders whose shapes (not bounds) overlap the sphere, each once, in creation
    /// order, triggers included. Only the found colliders' layers are tested against the
    /// mask: `(1 << layer) & layerMask`. Objects are taken where they are now, moves made
    /// since the last step included, and colliders and bodies added since as they are now;
    /// other edits of fields count from the next step. Only what changed is brought up to date.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = Layers::AllMask);
    /// As OverlapSphere, for the capsule around the segment from `point0` to `point1`
    /// (the centres of its end caps).
    std::vector<Collider*> OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius,
                                          int layerMask = Layers::AllMask);

private:
    friend class Rigidbody;
    friend class Collider;
    friend class CharacterBody;

    std::unique_ptr<Simulation> simulation;
};

}  // namespace engine
