/*
 * Ties one collider to the simulation: construction registers it and watches its object, moves are
 * passed on as noted changes, and activity switches drive the derived class's hooks until
 * detachment or destruction.
 */
#include "engine/physics/bullet/ColliderLink.h"

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/Simulation.h"
#include "engine/physics/bullet/TriggerTracker.h"
#include "engine/scene/SceneObject.h"

namespace engine {

ColliderLink::ColliderLink(Simulation& simulation, Collider& collider)
    : simulation(&simulation),
      collider(collider),
      sequence(simulation.Add(*this)),
      active(collider.Object()->ActiveInHierarchy()) {
    collider.Object()->Watch(this);
    // Fields set right after the component is added count for the next query.
    simulation.NoteChange(*this);
}

ColliderLink::~ColliderLink() {
    Object().Unwatch(this);
    if (simulation) simulation->Remove(*this);
}

void ColliderLink::TransformChanged() {
    if (simulation) simulation->NoteChange(*this);
}

SceneObject& ColliderLink::Object() const { return *collider.Object(); }

void ColliderLink::SetActive(bool activeInHierarchy) {
    if (!simulation || active == activeInHierarchy) return;
    // Set before ActiveChanged, so an override that asks Active() gets the new state.
    active = activeInHierarchy;
    if (!active) simulation->Triggers().Forget(sequence);
    ActiveChanged();
}

void ColliderLink::Detach() {
    if (!simulation) return;
    // Must come before the pointer is cleared, so overrides can still reach the simulation through
    // it.
    Release();
    simulation = nullptr;
}

}  // namespace engine
