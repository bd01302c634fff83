/*
 * Fronts the simulation for the engine: steps and gravity are passed straight on, while overlap
 * queries are built here. Each query makes a temporary Bullet shape and pose and hands them to
 * Overlap, which syncs scene changes, gathers the touching colliders and filters them by layer.
 * The shapes live on the caller's stack, so they last just as long as the query.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cassert>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ColliderLink.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Simulation.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

bool InMask(const ColliderLink& link, int layerMask) {
    const int layer = link.Object().Layer();
    // The range is tested first because shifting by a negative count or by 32 and more is
    // undefined. Layer 8 tests bit 256.
    return layer >= 0 && layer < Layers::Count && ((1 << layer) & layerMask);
}

std::vector<Collider*> Overlap(Simulation& simulation, btCollisionShape& shape, const btTransform& pose,
                               int layerMask) {
    // Must come before the search, or objects moved since the last step would be found at their
    // old places.
    simulation.SyncChanges();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    // The colliders of a collision object share its scene object, and so its layer: the
    // shapes of the others (the ground under an attraction) are never met.
    const auto inMask = [layerMask](const btCollisionObject& object) {
        // The first collider is enough to judge the whole object; an object without one is
        // skipped.
        const ColliderLink* link = Simulation::ColliderOf(object, 0);
        return link && InMask(*link, layerMask);
    };
    std::vector<Collider*> found;
    for (ColliderLink* link : simulation.Touching(probe, inMask))
        if (InMask(*link, layerMask)) found.push_back(&link->Component());
    return found;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : simulation(std::make_unique<Simulation>()) {}

// Defined here because unique_ptr needs the complete Simulation type, which the header only
// declares.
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
    // Points this close give no usable direction to normalise, and the capsule is then practically
    // a sphere.
    if (length < 1e-6f) return OverlapSphere(point0, radius, layerMask);
    // Bullet's height leaves out the caps: points 2 apart with radius 0.5 make a capsule 3 long
    // from end to end.
    btCapsuleShape capsule(radius, length);
    // Bullet's capsules run along y.
    const btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / length));
    return Overlap(*simulation, capsule, btTransform(turn, ToBullet((point0 + point1) * 0.5f)), layerMask);
}

}  // namespace engine
