/*
 * Wraps one Bullet collision object that the simulation does not move, and wakes sleeping bodies
 * when it changes. SetInWorld is the single way in and out; SetTrigger and SetShape take the
 * object out through it, change it, and restore its former membership. The shape is not owned and
 * has to outlive its use here.
 */
#include "engine/physics/bullet/StaticObject.h"

#include "engine/physics/bullet/Simulation.h"

namespace engine {

StaticObject::StaticObject(Simulation& simulation, ColliderLink& owner, btCollisionShape& shape,
                           const btTransform& pose)
    : simulation(simulation) {
    object.setCollisionShape(&shape);
    object.setWorldTransform(pose);
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    object.setActivationState(ISLAND_SLEEPING);
    Simulation::Tag(object, owner);
}

StaticObject::~StaticObject() { SetInWorld(false); }

// WakeAround does nothing while the object is out, so it runs before leaving and after entering.
void StaticObject::SetInWorld(bool wanted) {
    if (wanted == inWorld) return;
    // Bodies asleep on it, or inside where it appears, would not notice.
    if (!wanted) WakeAround();
    inWorld = wanted;
    if (!inWorld) {
        simulation.World().removeCollisionObject(&object);
        return;
    }
    if (trigger)
        simulation.World().addCollisionObject(&object, btBroadphaseProxy::SensorTrigger, 0);
    else
        simulation.World().addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    WakeAround();
}

// Bullet takes the filter when an object is added, so a flip needs the object out and in again.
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

// The first wake covers the old place, the second the new one.
void StaticObject::MoveTo(const btTransform& pose) {
    WakeAround();
    object.setWorldTransform(pose);
    if (inWorld) simulation.World().updateSingleAabb(&object);
    WakeAround();
}

void StaticObject::SetShape(btCollisionShape& shape) {
    // Pairs keep an algorithm made for the old shape's type: rejoining the world drops them.
    const bool wasInWorld = inWorld;
    SetInWorld(false);
    object.setCollisionShape(&shape);
    SetInWorld(wasInWorld);
}

void StaticObject::ShapeRebuilt() {
    if (inWorld) simulation.World().updateSingleAabb(&object);
}

void StaticObject::WakeAround() {
    if (!inWorld || trigger) return;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    simulation.WakeBodiesIn(min, max);
}

}  // namespace engine
