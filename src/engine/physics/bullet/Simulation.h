#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace engine {

class BodyLink;
class ColliderLink;
class EngineWorld;
class ProxyPairCache;
class SceneObject;
class TriggerTracker;

/// The Bullet side of a PhysicsWorld: a discrete dynamics world (dbvt broadphase over a
/// ProxyPairCache, sequential impulse solver) and the links of the components in it, kept in creation
/// order so that every pass over them is deterministic. Collision objects are tagged
/// with the link they stand for.
class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    btDiscreteDynamicsWorld& World() { return *world; }
    TriggerTracker& Triggers() { return *triggers; }
    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    /// Registers a collider; returns its creation number.
    std::uint64_t Add(ColliderLink& collider);
    void Remove(ColliderLink& collider);
    void Add(BodyLink& body);
    void Remove(BodyLink& body);
    /// Whether `collider` is a part of a body's shape (refreshed by the body) or stands alone.
    void SetPartOfBody(ColliderLink& collider, bool part);
    /// Bumped whenever a body comes or goes, for colliders to re-decide where they belong.
    unsigned BodiesVersion() const { return bodiesVersion; }
    /// The body of the Rigidbody on `object`, or null.
    BodyLink* BodyOn(const SceneObject& object) const;
    /// The living collider with creation number `sequence`, or null.
    ColliderLink* ColliderNumbered(std::uint64_t sequence) const;

    /// Marks `object` as standing for `body`.
    static void Tag(btCollisionObject& object, BodyLink& body);
    /// Marks `object` as standing for `collider` alone.
    static void Tag(btCollisionObject& object, ColliderLink& collider);
    /// The collider behind a collision object: for a body, the collider of compound child
    /// `childIndex` (any index for a single shape).
    static ColliderLink* ColliderOf(const btCollisionObject& object, int childIndex);
    /// The body a collision object stands for, or null (a lone collider).
    static BodyLink* BodyOf(const btCollisionObject& object);

    /// Brings the world up to date with the scene: edited fields, moved objects, edited meshes.
    void Sync();
    /// Brings up to date only what moved, and what was added, since the last Sync or SyncChanges.
    void SyncChanges();
    /// `collider` (or `body`) is new or its object moved: the next SyncChanges takes it.
    void NoteChange(ColliderLink& collider);
    void NoteChange(BodyLink& body);
    /// Sync, one simulation step of `dt` seconds, the write-back of the poses of the bodies
    /// it moved, then the trigger entries.
    void Step(float dt);
    /// Steps taken so far.
    std::uint64_t StepsDone() const { return stepsDone; }

    /// The colliders whose shapes touch `probe` (distance ≤ 0), each once, in creation order.
    /// With `wanted`, only the objects it accepts are tested at all (their shapes never met).
    std::vector<ColliderLink*> Touching(const btCollisionObject& probe,
                                        const std::function<bool(const btCollisionObject&)>& wanted = {});
    /// Wakes the dynamic bodies whose bounds overlap the world box.
    void WakeBodiesIn(const btVector3& min, const btVector3& max);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<ProxyPairCache> pairs;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    EngineWorld* engineWorld;  // the same world, as its own kind
    std::unique_ptr<TriggerTracker> triggers;
    std::vector<BodyLink*> bodies;         // creation order
    std::vector<ColliderLink*> colliders;            // creation order, so by sequence
    std::vector<ColliderLink*> standaloneColliders;  // those not part of a body, likewise
    std::unordered_map<const SceneObject*, BodyLink*> bodyOfObject;
    std::vector<ColliderLink*> changedColliders;  // noted since the last sync
    std::vector<BodyLink*> changedBodies;
    std::uint64_t nextSequence = 1;
    std::uint64_t nextBodySequence = 1;
    unsigned bodiesVersion = 0;
    std::uint64_t stepsDone = 0;
};

}  // namespace engine
