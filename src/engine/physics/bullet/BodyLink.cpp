/*
 * Keeps one btRigidBody matched to its component in both directions. Refresh carries the scene's
 * changes in: parts and edited fields go through Rebuild, which renews shape and settings with the
 * body out of the world, and a moved object goes through Teleport. WriteBack carries the pose a
 * step computed out to the object. `applied` and `transformVersion` record what Bullet was last
 * given, so a comparison with them tells whether there is work to do. After Detach the null
 * `simulation` marks the link as inert, so it is checked before `body` is touched.
 */
#include "engine/physics/bullet/BodyLink.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ObjectPose.h"
#include "engine/physics/bullet/PrimitiveLink.h"
#include "engine/physics/bullet/Simulation.h"
#include "engine/physics/bullet/TriggerTracker.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Bullet damps by (1 − d)^dt per step; the fields promise 1 / (1 + drag·dt).
btScalar Damping(float drag) {
    const float dt = World::FixedDeltaTime;
    // Solved from (1 − d)^dt = 1 / (1 + drag·dt). With drag 1 and a dt of 0.02, say, d = 1 −
    // 1.02^−50 ≈ 0.63, and 0.37^0.02 gives back 1 / 1.02.
    return drag <= 0.f ? 0.f : 1.f - std::pow(1.f + drag * dt, -1.f / dt);
}

// A body without colliders spins like a solid ball of 1 m across.
btVector3 InertiaWithoutShape(float mass) { return btVector3(1, 1, 1) * (0.1f * mass); }

}  // namespace

BodyLink::Settings BodyLink::Settings::Of(const Rigidbody& r) {
    // The limits are applied here, so TakeFieldsIfEdited compares limited values: a mass edited
    // from 0 to -1 is 1e-6 both times and causes no rebuild.
    return {std::max(r.mass, 1e-6f), r.useGravity, r.isKinematic, r.drag, r.angularDrag,
            std::max(r.maxAngularVelocity, 0.f), r.continuousCollision};
}

BodyLink::BodyLink(Simulation& simulation, Rigidbody& rigidbody) : simulation(&simulation), rigidbody(rigidbody) {
    compound = std::make_unique<btCompoundShape>(false);
    // There is no motion state: poses pass by hand, in through SetActive and Teleport, out through
    // WriteBack.
    body = MakeSideBySide<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.f, nullptr, compound.get()));
    Simulation::Tag(*body, *this);
    simulation.Add(*this);
    rigidbody.Object()->Watch(this);
    // Must precede SetActive, which adds the body to the world with the shape, mass and flags set
    // here.
    Rebuild();
    SetActive(rigidbody.Object()->ActiveInHierarchy());
}

BodyLink::~BodyLink() {
    Object().Unwatch(this);
    if (!simulation) return;
    if (inWorld) LeaveWorld();
    for (auto* part : parts) part->BodyGone();
    simulation->Remove(*this);
}

SceneObject& BodyLink::Object() const { return *rigidbody.Object(); }

void BodyLink::TransformChanged() {
    // The pose itself is read later, in Teleport, so several moves between two refreshes cost one
    // teleport.
    if (simulation) simulation->NoteChange(*this);
}

void BodyLink::Refresh() {
    if (!simulation || !active) return;
    // Parts first: the body's shape is made of theirs. A part may leave (becoming a trigger).
    for (std::size_t i = parts.size(); i-- > 0;)
        if (i < parts.size()) parts[i]->Refresh();
    // After the parts, because a rebuild that a part caused has already taken the fields and this
    // then finds nothing to do.
    TakeFieldsIfEdited();
    if (Object().TransformVersion() != transformVersion) Teleport();
}

void BodyLink::Prefetch(int stage) const {
    // Each stage follows pointers that the stage before asked for: 1 reads them from the link, the
    // last one from the list of parts.
    switch (stage) {
        case 0:
            __builtin_prefetch(this);
            __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
            break;
        case 1:
            __builtin_prefetch(&rigidbody);
            __builtin_prefetch(parts.data());
            break;
        default:
            for (const PrimitiveLink* part : parts) part->Prefetch();
    }
}

void BodyLink::RefreshFields() {
    if (!simulation || !active) return;
    // A part that leaves shortens the list. Going from the back skips none of the others, and the
    // second check of the index covers the case where several leave at once.
    for (std::size_t i = parts.size(); i-- > 0;)
        if (i < parts.size()) parts[i]->RefreshFields();
    TakeFieldsIfEdited();
}

void BodyLink::SetActive(bool activeInHierarchy) {
    if (!simulation || active == activeInHierarchy) return;
    active = activeInHierarchy;
    if (active) {
        const btTransform pose = PoseOf(Object());
        body->setWorldTransform(pose);
        // With both poses equal, a kinematic body's first step sees no move and derives no
        // velocity from the jump to its new place.
        body->setInterpolationWorldTransform(pose);
        transformVersion = Object().TransformVersion();
        simulation->World().addRigidBody(body.get());
        inWorld = true;
        inWorldSince = simulation->StepsDone();
        TakeGravity();
        body->activate(true);
        return;
    }
    LeaveWorld();
    // Back in the world, the body starts still.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
    // Overlaps from before must not be remembered, or coming back would not count as a new entry.
    for (auto* part : parts) simulation->Triggers().Forget(part->Sequence());
}

void BodyLink::LeaveWorld() {
    // Must run before `inWorld` is cleared, since Stepped() reads it for the current stay.
    stepped = Stepped();
    btVector3 min, max;
    body->getAabb(min, max);
    simulation->World().removeRigidBody(body.get());
    inWorld = false;
    // What rested on it must not stay hanging there.
    simulation->WakeBodiesIn(min, max);
}

void BodyLink::WriteBack() {
    if (!inWorld || applied.isKinematic) return;
    // The step that put the body to sleep moved it too.
    const bool awake = body->isActive();
    if (!awake && !wasAwake) return;
    wasAwake = awake;
    SceneObject& object = Object();
    const btTransform& pose = body->getWorldTransform();
    object.SetPosition(ToGlm(pose.getOrigin()));
    object.SetRotation(ToGlm(pose.getRotation()));
    // Read after both setters, so that it counts these writes too; otherwise the next Refresh
    // would take them for a move from code and teleport the body.
    transformVersion = object.TransformVersion();
    for (auto* part : parts) part->Synced(transformVersion);
}

void BodyLink::TakeGravity() {
    if (!simulation) return;
    body->setGravity(applied.useGravity ? simulation->World().getGravity() : btVector3(0, 0, 0));
}

void BodyLink::Detach() {
    if (!simulation) return;
    // Unlike LeaveWorld, this wakes no neighbours, as the whole simulation is going.
    if (inWorld) simulation->World().removeRigidBody(body.get());
    stepped = Stepped();
    inWorld = false;
    for (auto* part : parts) part->BodyGone();
    parts.clear();
    // The body goes before the compound it may point to.
    body.reset();
    compound.reset();
    simulation = nullptr;
}

void BodyLink::AddPart(PrimitiveLink& part) {
    parts.push_back(&part);
    Rebuild();
}

// The leaving part's solid must stay alive until this returns: the body may use it directly as its
// shape, and Rebuild still reads the old bounds from it.
void BodyLink::RemovePart(PrimitiveLink& part) {
    std::erase(parts, &part);
    Rebuild();
}

void BodyLink::PartChanged() { Rebuild(); }

PrimitiveLink* BodyLink::PartAt(int childIndex) const {
    // A lone centred part is the body's shape itself, without a compound, so the child index says
    // nothing.
    if (body->getCollisionShape() != compound.get()) return parts.empty() ? nullptr : parts.front();
    return childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(childIndex)]
                                                                          : nullptr;
}

glm::vec3 BodyLink::Velocity() const { return simulation ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.f); }

void BodyLink::SetVelocity(glm::vec3 velocity) {
    // Needs only the simulation, not the world: a velocity set while the object is inactive is
    // kept for the return.
    if (!simulation) return;
    // A body just switched from kinematic to dynamic would otherwise still count as kinematic and
    // lose this velocity.
    TakeFieldsIfEdited();
    if (applied.isKinematic) return;
    body->setLinearVelocity(ToBullet(velocity));
    body->activate(true);
}

glm::vec3 BodyLink::AngularVelocity() const { return simulation ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.f); }

void BodyLink::LimitSpin() {
    if (!simulation || applied.isKinematic) return;
    const btVector3 spin = body->getAngularVelocity();
    const btScalar speed = spin.length();
    // The cap is at least 0, so the speed divided by is above 0. A spin of 14 rad/s under a cap of
    // 7 is halved and keeps its axis.
    if (speed > applied.maxAngularVelocity) body->setAngularVelocity(spin * (applied.maxAngularVelocity / speed));
}

void BodyLink::AddForce(glm::vec3 force, const glm::vec3* worldPoint, ForceMode mode) {
    if (!inWorld) return;
    TakeFieldsIfEdited();
    if (applied.isKinematic || force == glm::vec3(0.f)) return;
    const bool perUnitMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Bullet divides by the mass, so the modes that ignore mass multiply by it first. At 2 kg, an
    // Acceleration of 3 becomes a force of 6, while an Impulse of 3 changes the velocity by 1.5.
    const btVector3 amount = ToBullet(force) * (perUnitMass ? body->getMass() : 1.f);
    const btVector3 arm = worldPoint ? ToBullet(*worldPoint) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body->applyForce(amount, arm);
    else
        body->applyImpulse(amount, arm);
    // Bullet's forces leave a sleeping body asleep.
    body->activate(true);
}

void BodyLink::Sleep() {
    if (!inWorld || applied.isKinematic) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Forces still waiting for the next step would otherwise act once the body wakes.
    body->clearForces();
    body->setActivationState(ISLAND_SLEEPING);
}

void BodyLink::WakeUp() {
    if (simulation) body->activate(true);
}

// `stepped` covers earlier stays in the world, the rest the current one: a body that joined at
// step count 10 counts as stepped from 11 on.
bool BodyLink::Stepped() const {
    // Kinematic bodies are never set up by a step.
    return stepped || (inWorld && !applied.isKinematic && simulation && simulation->StepsDone() > inWorldSince);
}

bool BodyLink::IsSleeping() const { return inWorld && body->getActivationState() == ISLAND_SLEEPING; }

void BodyLink::Rebuild() {
    if (!simulation) return;
    const bool keepAsleep = SettingUp() && body->getActivationState() == ISLAND_SLEEPING;
    btVector3 oldMin, oldMax;
    body->getAabb(oldMin, oldMax);
    if (inWorld) simulation->World().removeRigidBody(body.get());
    // Must come before `applied` is replaced: a body turning kinematic would otherwise lose the
    // steps it made as a dynamic one.
    stepped = Stepped();
    const bool wasKinematic = applied.isKinematic;
    applied = Settings::Of(rigidbody);
    // Steps spent as a kinematic body do not count. One that joined at 5 and turns dynamic at 90
    // is being set up until 91, unless it had stepped as a dynamic body before.
    if (wasKinematic && !applied.isKinematic) inWorldSince = simulation->StepsDone();
    std::unique_ptr<btCompoundShape> old = std::move(compound);  // lives until the body lets go of it
    btCollisionShape* shape = BuildShape();
    body->setCollisionShape(shape);
    ApplySettings(*shape);
    if (inWorld) {
        simulation->World().addRigidBody(body.get());
        // Comes after the adding, in which Bullet may give the body the world's gravity.
        TakeGravity();
    }
    if (keepAsleep) {
        body->setActivationState(ISLAND_SLEEPING);
        return;
    }
    body->activate(true);
    // What rested on its old shape must not stay hanging there.
    if (inWorld && !SettingUp()) simulation->WakeBodiesIn(oldMin, oldMax);
}

btCollisionShape* BodyLink::BuildShape() {
    compound = std::make_unique<btCompoundShape>(false);
    // An offset solid needs the compound even when alone, because Bullet takes the shape's origin
    // as the centre of mass.
    if (parts.size() == 1 && parts.front()->Centred()) return &parts.front()->Shape();
    for (auto* part : parts) compound->addChildShape(part->Offset(), &part->Shape());
    return compound.get();
}

void BodyLink::ApplySettings(btCollisionShape& shape) {
    const int kinds = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
    if (applied.isKinematic) {
        // Bullet's kinematic bodies have no mass and never sleep; the step derives their
        // velocity from how far their object moved.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags((body->getCollisionFlags() & ~kinds) | kinds);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A solid ball has 0.4·m·r², which is 0.1·m for r = 0.5. It stays in use without parts,
        // when the empty compound has no solid to compute from.
        btVector3 inertia = InertiaWithoutShape(applied.mass);
        if (!parts.empty()) shape.calculateLocalInertia(applied.mass, inertia);
        body->setMassProps(applied.mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~kinds);
        // Only the forced call leaves DISABLE_DEACTIVATION; setActivationState ignores such a
        // body, so Sleep would have no effect.
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    }
    body->updateInertiaTensor();
    body->setDamping(Damping(applied.drag), Damping(applied.angularDrag));
    const int flags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(applied.useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    // Stays 0 without the option or without parts, and a motion threshold of 0 turns Bullet's
    // sweep off.
    btScalar innerRadius = 0;
    if (applied.continuousCollision && !parts.empty()) {
        btVector3 min, max;
        shape.getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        innerRadius = std::min({half.x(), half.y(), half.z()});
    }
    // A move of more than half its thickness in one step is swept with a sphere inside the body.
    body->setCcdMotionThreshold(0.5f * innerRadius);
    // For a ball of radius 0.5 the threshold is 0.25 and the swept sphere's radius 0.45.
    body->setCcdSweptSphereRadius(0.9f * innerRadius);
}

void BodyLink::TakeFieldsIfEdited() {
    if (!(Settings::Of(rigidbody) == applied)) Rebuild();
}

void BodyLink::Teleport() {
    const btTransform pose = PoseOf(Object());
    btVector3 oldMin, oldMax;
    body->getCollisionShape()->getAabb(body->getWorldTransform(), oldMin, oldMax);
    body->setWorldTransform(pose);
    // A kinematic body keeps its last pose there: the step turns the move into its velocity.
    if (!applied.isKinematic) body->setInterpolationWorldTransform(pose);
    // Brings the bounds in the broadphase up to date now instead of in the next step.
    simulation->World().updateSingleAabb(body.get());
    transformVersion = Object().TransformVersion();
    // Placing a new body wakes neither it nor its neighbours, so a Sleep() called during setup
    // holds.
    if (SettingUp()) return;
    body->activate(true);
    // What rested on it must not stay hanging where it was.
    if (!applied.isKinematic) simulation->WakeBodiesIn(oldMin, oldMax);
}

}  // namespace engine
