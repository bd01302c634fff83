#include "engine/physics/bullet/StaticObject.h"

#include "engine/physics/bullet/Simulation.h"

namespace engine {

StaticObject::StaticObject(Simulation& simulation, ColliderLink& owner, btCollisionShape& shape, const btTransform& pose)
    : simulation(simulation) {
    object.setCollisionShape(&shape);
    object.setWorldTransform(pose);
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    object.setActivationState(ISLAND_SLEEPING);
    Simulation::Tag(object, owner);
}

StaticObject::~StaticObject() { SetInWorld(false); }

void StaticObject::SetInWorld(bool wanted) {
    if (wanted == inWorld) return;
    inWorld = wanted;
    if (!inWorld) return simulation.World().removeCollisionObject(&object);
    if (trigger) simulation.World().addCollisionObject(&object, btBroadphaseProxy::SensorTrigger, 0);
    else simulation.World().addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void StaticObject::SetTrigger(bool wanted) {
    if (wanted == trigger) return;
    const bool wasInWorld = inWorld;
    SetInWorld(false);
    trigger = wanted;
    const int flags = object.getCollisionFlags();
    object.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                     : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    SetInWorld(wasInWorld);
}

void StaticObject::SmoothInternalEdges() {
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

template <class Change>
void StaticObject::WakingAround(Change change) {
    if (!inWorld) return change();
    btVector3 oldMin, oldMax, newMin, newMax;
    Bounds(oldMin, oldMax);
    change();
    simulation.World().updateSingleAabb(&object);
    if (trigger) return;
    Bounds(newMin, newMax);
    simulation.WakeBodiesIn(oldMin, oldMax);
    simulation.WakeBodiesIn(newMin, newMax);
}

void StaticObject::MoveTo(const btTransform& pose) {
    WakingAround([&] { object.setWorldTransform(pose); });
}

void StaticObject::SetShape(btCollisionShape& shape) {
    if (!inWorld) return object.setCollisionShape(&shape);
    // Pairs keep an algorithm made for the old shape's type: rejoining the world drops them.
    WakingAround([&] {
        SetInWorld(false);
        object.setCollisionShape(&shape);
        SetInWorld(true);
    });
}

void StaticObject::ShapeRebuilt() {
    if (inWorld) simulation.World().updateSingleAabb(&object);
}

void StaticObject::Bounds(btVector3& min, btVector3& max) const {
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
}

}  // namespace engine
