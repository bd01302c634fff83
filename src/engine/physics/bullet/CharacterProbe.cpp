/*
 * Asks the Bullet world what a character's upright capsule meets: along a sweep, along a ray from
 * a point, or where it stands. The three queries share one filter, Solid, and answer with a
 * Contact in world space, or none. They move nothing in the world. The simulation is synced once,
 * in the constructor, and not again by the queries.
 */
#include "engine/physics/bullet/CharacterProbe.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/ColliderLink.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Simulation.h"

namespace engine {

namespace {

// Overlaps shallower than this are contacts, not something to get out of.
constexpr btScalar Touching = 1e-4f;

// Triggers take part in no contact; the character's own colliders move with it.
bool Solid(const btBroadphaseProxy& proxy, const SceneObject& self) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (!object.hasContactResponse()) return false;
    // Child 0 is enough to find the owner: the colliders that make up one body sit on the same
    // object. Where no link is found, the object counts as solid.
    const ColliderLink* link = Simulation::ColliderOf(object, 0);
    return !link || &link->Object() != &self;
}

btTransform At(glm::vec3 center) { return btTransform(btQuaternion::getIdentity(), ToBullet(center)); }

}  // namespace

// A radius of 0.5 and a height of 2 leave a cylinder of 1. The simulation and `self` are kept by
// reference and must outlive the probe.
CharacterProbe::CharacterProbe(Simulation& simulation, const SceneObject& self, float radius, float height)
    : simulation(simulation),
      self(self),
      // Bullet's capsules run along y; their height is the cylinder between the caps.
      capsule(std::make_unique<btCapsuleShape>(radius, height - 2.f * radius)) {
    simulation.Sync();
}

CharacterProbe::~CharacterProbe() = default;

std::optional<CharacterProbe::Contact> CharacterProbe::Sweep(glm::vec3 from, glm::vec3 motion) const {
    struct Closest : btCollisionWorld::ConvexResultCallback {
        const SceneObject* self;
        btVector3 motion;
        btVector3 normal, point;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Solid(*proxy, *self); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
            // Some hits come with the normal in the hit object's own axes; its rotation turns it
            // into world space, which the test against the motion needs.
            const btVector3 n = normalInWorldSpace
                                    ? hit.m_hitNormalLocal
                                    : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
            // Met edge-on or from behind: the capsule runs along it or leaves it.
            if (n.dot(motion) >= 0) return m_closestHitFraction;
            normal = n.normalized();
            point = hit.m_hitPointLocal;  // world, whatever its name says
            // Lowering the fraction makes Bullet pass over farther surfaces, so the last hit kept
            // is the nearest.
            m_closestHitFraction = hit.m_hitFraction;
            return m_closestHitFraction;
        }
        // The fraction starts at 1 and drops only when a hit is kept.
        bool HasHit() const { return m_closestHitFraction < 1; }
    } closest;
    closest.self = &self;
    closest.motion = ToBullet(motion);
    simulation.World().convexSweepTest(capsule.get(), At(from), At(from + motion), closest);
    if (!closest.HasHit()) return std::nullopt;
    // The fraction becomes metres: a 2 m motion stopped at 0.25 gives 0.5.
    return Contact{closest.m_closestHitFraction * glm::length(motion), ToGlm(closest.normal), ToGlm(closest.point)};
}

std::optional<CharacterProbe::Contact> CharacterProbe::Ray(glm::vec3 from, glm::vec3 motion) const {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const SceneObject* self = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Solid(*proxy, *self); }
    } closest(ToBullet(from), ToBullet(from + motion));
    // The filter reads it during the test, so it is set before.
    closest.self = &self;
    simulation.World().rayTest(closest.m_rayFromWorld, closest.m_rayToWorld, closest);
    if (!closest.hasHit()) return std::nullopt;
    return Contact{closest.m_closestHitFraction * glm::length(motion), ToGlm(closest.m_hitNormalWorld.normalized()),
                   ToGlm(closest.m_hitPointWorld)};
}

std::optional<CharacterProbe::Contact> CharacterProbe::DeepestOverlap(glm::vec3 center, float margin) const {
    // Only the radius grows: the half height leaves the caps out, so the capsule swells by
    // `margin` on all sides.
    btCapsuleShape grown(capsule->getRadius() + margin, 2.f * capsule->getHalfHeight());
    btCollisionObject probe;
    probe.setCollisionShape(&grown);
    probe.setWorldTransform(At(center));
    struct Deepest : btCollisionWorld::ContactResultCallback {
        const SceneObject* self;
        const btCollisionObject* probe;
        std::optional<Contact> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Solid(*proxy, *self); }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet's distance is negative in an overlap. Depth counts from the grown capsule:
            // with a margin of 0.04, a solid 0.01 away has depth 0.03.
            const btScalar depth = -point.getDistance();
            if (depth <= Touching || (found && depth <= found->distance)) return 0;
            // The normal points from b to a: turned to point at the probe.
            const bool probeIsA = a->getCollisionObject() == probe;
            const btVector3 normal = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            // The probe may be either side of the pair; the point wanted is the one on the other
            // side.
            const btVector3& onSolid = probeIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
            // Here the contact's distance is a depth, not a length travelled.
            found = Contact{depth, ToGlm(normal.normalized()), ToGlm(onSolid)};
            return 0;
        }
    } deepest;
    deepest.self = &self;
    deepest.probe = &probe;
    simulation.World().contactTest(&probe, deepest);
    return deepest.found;
}

}  // namespace engine
