#include "engine/physics/bullet/Simulation.h"

#include <algorithm>

#include "engine/physics/bullet/BodyLink.h"
#include "engine/physics/bullet/ColliderLink.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/GroundContactAlgorithm.h"
#include "engine/physics/bullet/GroundContactSmoothing.h"
#include "engine/physics/bullet/PrimitiveLink.h"
#include "engine/physics/bullet/ProxyPairCache.h"
#include "engine/physics/bullet/SpinLimitingSolver.h"
#include "engine/physics/bullet/TriggerTracker.h"

namespace engine {

namespace {

// Bullet's default user index is -1, so an untagged object matches neither kind and the lookups
// return null for it.
enum class TagKind { Body = 1, Collider = 2 };

// The contact callback is one global of Bullet's: it stays installed while any simulation lives.
int liveSimulations = 0;

}  // namespace

// Bullet's world, with three changes to its step:
// - The motion of each step is predicted for awake bodies only: Bullet damps and integrates
//   sleeping bodies too, every step, which makes a level of resting items cost in proportion
//   to its items. A sleeping body is still (going to sleep stops it), so its prediction is
//   where it is; the integration of the step skips it anyway.
// - The predictive contacts of continuous collision go at the end of the step that made
//   them, not at the start of the next: they serve that step only, and a body removed in
//   between would leave them pointing at it while the dispatcher still lists them.
// - It lists the dynamic bodies it moves (those awake when the poses are integrated), so
//   that only their poses are written back.
class EngineWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// The dynamic bodies the last step moved, in the world's order.
    const std::vector<btRigidBody*>& Moved() const { return moved; }

protected:
    void internalSingleStepSimulation(btScalar timeStep) override {
        btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
        releasePredictiveContacts();
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            if (!body->isActive()) {
                body->setInterpolationWorldTransform(body->getWorldTransform());
                continue;
            }
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

public:
    // At the end of the step, in place of Bullet's pass over the motion states, which the
    // engine's bodies have none of: the bodies awake now are those the step integrated (a
    // body goes to sleep before the integration, and nothing wakes one after it).
    void synchronizeMotionStates() override {
        moved.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive() && !body->isStaticOrKinematicObject()) moved.push_back(body);
        }
    }

private:
    std::vector<btRigidBody*> moved;
};

Simulation::Simulation()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      pairs(std::make_unique<ProxyPairCache>()),
      broadphase(std::make_unique<btDbvtBroadphase>(pairs.get())),
      solver(std::make_unique<SpinLimitingSolver>()),
      world(std::make_unique<EngineWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get())),
      engineWorld(static_cast<EngineWorld*>(world.get())),
      triggers(std::make_unique<TriggerTracker>(*this)) {
    world->setGravity(btVector3(0, -9.81f, 0));
    // Sleeping bodies and static objects keep their bounds; what moves them updates them.
    world->setForceUpdateAllAabbs(false);
    // Solids with faces (boxes) meet triangles by face clipping.
    world->getDispatchInfo().m_enableSatConvex = true;
    GroundContactAlgorithm::Register(*dispatcher);
    if (liveSimulations++ == 0) gContactAddedCallback = SmoothGroundContact;
}

Simulation::~Simulation() {
    // Bodies first: their compound shapes hold the colliders' shapes.
    for (auto* body : bodies) body->Detach();
    for (auto* collider : colliders) collider->Detach();
    if (--liveSimulations == 0) gContactAddedCallback = nullptr;
}

glm::vec3 Simulation::Gravity() const { return ToGlm(world->getGravity()); }

void Simulation::SetGravity(glm::vec3 gravity) {
    world->setGravity(ToBullet(gravity));
    // The world only passes gravity on to awake bodies: sleeping ones are told here.
    for (auto* body : bodies) body->TakeGravity();
}

std::uint64_t Simulation::Add(ColliderLink& collider) {
    // Numbers grow, so the lists stay sorted by them.
    colliders.push_back(&collider);
    standaloneColliders.push_back(&collider);
    return nextSequence++;
}

namespace {

std::vector<ColliderLink*>::iterator Numbered(std::vector<ColliderLink*>& list, std::uint64_t sequence) {
    return std::lower_bound(list.begin(), list.end(), sequence,
                            [](ColliderLink* c, std::uint64_t s) { return c->Sequence() < s; });
}

}  // namespace

void Simulation::SetPartOfBody(ColliderLink& collider, bool part) {
    auto at = Numbered(standaloneColliders, collider.Sequence());
    const bool listed = at != standaloneColliders.end() && *at == &collider;
    if (part && listed) standaloneColliders.erase(at);
    if (!part && !listed) standaloneColliders.insert(at, &collider);
}

void Simulation::Remove(ColliderLink& collider) {
    auto at = Numbered(colliders, collider.Sequence());
    if (at != colliders.end() && *at == &collider) colliders.erase(at);
    SetPartOfBody(collider, true);
    if (collider.noted) std::erase(changedColliders, &collider);
    triggers->Forget(collider.Sequence());
}

void Simulation::Add(BodyLink& body) {
    body.sequence = nextBodySequence++;
    bodies.push_back(&body);
    NoteChange(body);
    bodyOfObject.emplace(&body.Object(), &body);
    ++bodiesVersion;
}

void Simulation::Remove(BodyLink& body) {
    std::erase(bodies, &body);
    if (body.noted) std::erase(changedBodies, &body);
    if (auto at = bodyOfObject.find(&body.Object()); at != bodyOfObject.end() && at->second == &body)
        bodyOfObject.erase(at);
    ++bodiesVersion;
}

BodyLink* Simulation::BodyOn(const SceneObject& object) const {
    auto at = bodyOfObject.find(&object);
    return at == bodyOfObject.end() ? nullptr : at->second;
}

// Numbers are not reused, so one kept after its collider has gone finds null, where a kept pointer
// would dangle.
ColliderLink* Simulation::ColliderNumbered(std::uint64_t sequence) const {
    auto at = std::lower_bound(colliders.begin(), colliders.end(), sequence,
                               [](ColliderLink* c, std::uint64_t s) { return c->Sequence() < s; });
    return at != colliders.end() && (*at)->Sequence() == sequence ? *at : nullptr;
}

void Simulation::Tag(btCollisionObject& object, BodyLink& body) {
    object.setUserPointer(&body);
    object.setUserIndex(static_cast<int>(TagKind::Body));
}

// The pointer is stored as the base type ColliderLink, because ColliderOf casts the void pointer
// back to exactly that type.
void Simulation::Tag(btCollisionObject& object, ColliderLink& collider) {
    object.setUserPointer(&collider);
    object.setUserIndex(static_cast<int>(TagKind::Collider));
}

ColliderLink* Simulation::ColliderOf(const btCollisionObject& object, int childIndex) {
    switch (static_cast<TagKind>(object.getUserIndex())) {
        case TagKind::Body:
            return static_cast<BodyLink*>(object.getUserPointer())->PartAt(childIndex);
        case TagKind::Collider:
            return static_cast<ColliderLink*>(object.getUserPointer());
    }
    return nullptr;
}

BodyLink* Simulation::BodyOf(const btCollisionObject& object) {
    return static_cast<TagKind>(object.getUserIndex()) == TagKind::Body ? static_cast<BodyLink*>(object.getUserPointer())
                                                                         : nullptr;
}

void Simulation::NoteChange(ColliderLink& collider) {
    if (collider.noted) return;
    collider.noted = true;
    changedColliders.push_back(&collider);
}

void Simulation::NoteChange(BodyLink& body) {
    if (body.noted) return;
    body.noted = true;
    changedBodies.push_back(&body);
}

void Simulation::Sync() {
    // What was noted (new, or its object moved) is refreshed in full; of the rest only the
    // fields are read, which code may have edited unseen.
    std::vector<ColliderLink*> changed = std::move(changedColliders);
    std::vector<BodyLink*> changedBodyList = std::move(changedBodies);
    changedColliders.clear();
    changedBodies.clear();
    for (auto* collider : changed) {
        collider->noted = false;
        collider->inFull = true;
    }
    for (auto* body : changedBodyList) {
        body->noted = false;
        body->inFull = true;
    }
    // A copy: a refresh may make its collider a part of a body.
    const std::vector<ColliderLink*> standalone = standaloneColliders;
    for (auto* collider : standalone)
        if (!collider->PartOfBody()) collider->Refresh();
    // The links and components are scattered over the heap: each body's are fetched a few
    // bodies ahead, link by link, so that the reads overlap instead of waiting one by one.
    constexpr std::size_t Ahead = 6;
    const std::size_t count = bodies.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 3 * Ahead < count) bodies[i + 3 * Ahead]->Prefetch(0);
        if (i + 2 * Ahead < count) bodies[i + 2 * Ahead]->Prefetch(1);
        if (i + Ahead < count) bodies[i + Ahead]->Prefetch(2);
        BodyLink* body = bodies[i];
        if (body->inFull)
            body->Refresh();
        else
            body->RefreshFields();
    }
    for (auto* collider : changed) collider->inFull = false;
    for (auto* body : changedBodyList) body->inFull = false;
}

void Simulation::SyncChanges() {
    // In creation order, as Sync goes: the order of the updates shapes Bullet's pair lists.
    std::vector<ColliderLink*> changed = std::move(changedColliders);
    std::vector<BodyLink*> changedBodyList = std::move(changedBodies);
    changedColliders.clear();
    changedBodies.clear();
    std::sort(changed.begin(), changed.end(),
              [](ColliderLink* a, ColliderLink* b) { return a->Sequence() < b->Sequence(); });
    std::sort(changedBodyList.begin(), changedBodyList.end(),
              [](BodyLink* a, BodyLink* b) { return a->sequence < b->sequence; });
    for (auto* collider : changed) collider->noted = false;
    for (auto* body : changedBodyList) body->noted = false;
    for (auto* collider : changed)
        if (!collider->PartOfBody()) collider->Refresh();
    for (auto* body : changedBodyList) body->Refresh();
}

void Simulation::Step(float dt) {
    Sync();
    world->stepSimulation(dt, 0);
    ++stepsDone;
    // In creation order, as a body on a child of another's object expects.
    std::vector<BodyLink*> moved;
    moved.reserve(engineWorld->Moved().size());
    for (btRigidBody* body : engineWorld->Moved())
        if (BodyLink* link = BodyOf(*body)) moved.push_back(link);
    std::sort(moved.begin(), moved.end(), [](BodyLink* a, BodyLink* b) { return a->sequence < b->sequence; });
    for (auto* body : moved) body->WriteBack();
    triggers->RaiseEntries();
}

std::vector<ColliderLink*> Simulation::Touching(const btCollisionObject& probe,
                                                const std::function<bool(const btCollisionObject&)>& wanted) {
    struct Collect : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        const std::function<bool(const btCollisionObject&)>* wanted = nullptr;
        std::vector<ColliderLink*> found;
        // Every object counts, whatever its broadphase filter (triggers pair with nothing).
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return !*wanted || (*wanted)(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            if (point.getDistance() > 0) return 0;
            const bool probeIsA = a->getCollisionObject() == probe;
            if (auto* link = ColliderOf(*(probeIsA ? b : a)->getCollisionObject(), probeIsA ? indexB : indexA))
                found.push_back(link);
            return 0;
        }
    } collect;
    collect.probe = &probe;
    collect.wanted = &wanted;
    world->contactTest(const_cast<btCollisionObject*>(&probe), collect);
    auto& found = collect.found;
    std::sort(found.begin(), found.end(),
              [](ColliderLink* a, ColliderLink* b) { return a->Sequence() < b->Sequence(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void Simulation::WakeBodiesIn(const btVector3& min, const btVector3& max) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // activate(true) would wake static objects as well, so they are filtered out first.
            // The test uses broadphase bounds, so a body can be woken without its shape reaching
            // into the box.
            if (!object->isStaticOrKinematicObject()) object->activate(true);
            return true;
        }
    } wake;
    broadphase->aabbTest(min, max, wake);
}

}  // namespace engine
