#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ColliderLink.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Simulation.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {


std::vector<Collider*> Overlap(Simulation& simulation, btCollisionShape& shape, const btTransform& pose,
                               int layerMask) {
    simulation.Sync();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    std::vector<Collider*> found;
    for (ColliderLink* link : simulation.Touching(probe)) {
        const int layer = link->Object().Layer();
        if (layer >= 0 && layer < Layers::Count && ((1 << layer) & layerMask)) found.push_back(&link->Component());
    }
    return found;
}

// The closest hit of a sweep among solid colliders not on the ignored object.
class SolidSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweep(const btVector3& from, const btVector3& to, const SceneObject* ignore)
        : ClosestConvexResultCallback(from, to), ignore(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse()) return false;
        const ColliderLink* link = Simulation::ColliderOf(*object, 0);
        if (link && &link->Object() == ignore) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

private:
    const SceneObject* ignore;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : simulation(std::make_unique<Simulation>()) {}

PhysicsWorld::~PhysicsWorld() = default;



void PhysicsWorld::FixedStep(float dt) { simulation->Step(dt); }

glm::vec3 PhysicsWorld::Gravity() const { return simulation->Gravity(); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) { simulation->SetGravity(gravity); }

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, int layerMask) {
    btSphereShape sphere(radius);
    return Overlap(*simulation, sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, int layerMask) {
    const glm::vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    if (length < 1e-6f) return OverlapSphere(point0, radius, layerMask);
    btCapsuleShape capsule(radius, length);
    // Bullet's capsules run along y.
    const btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / length));
    return Overlap(*simulation, capsule, btTransform(turn, ToBullet((point0 + point1) * 0.5f)), layerMask);
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepCapsule(glm::vec3 from, glm::vec3 to, float radius, float height,
                                                                 const SceneObject* ignore) {
    simulation->Sync();
    btCapsuleShape capsule(radius, std::max(0.f, height - 2 * radius));
    const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
    SolidSweep sweep(start.getOrigin(), end.getOrigin(), ignore);
    simulation->World().convexSweepTest(&capsule, start, end, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    SweepHit hit;
    hit.fraction = static_cast<float>(sweep.m_closestHitFraction);
    hit.normal = ToGlm(sweep.m_hitNormalWorld);
    if (ColliderLink* link = Simulation::ColliderOf(*sweep.m_hitCollisionObject, 0)) hit.collider = &link->Component();
    return hit;
}

}  // namespace engine
