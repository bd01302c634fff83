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
      active(collider.Object()->ActiveInHierarchy()) {}

ColliderLink::~ColliderLink() {
    if (simulation) simulation->Remove(*this);
}

SceneObject& ColliderLink::Object() const { return *collider.Object(); }

void ColliderLink::SetActive(bool activeInHierarchy) {
    if (!simulation || active == activeInHierarchy) return;
    active = activeInHierarchy;
    if (!active) simulation->Triggers().Forget(sequence);
    ActiveChanged();
}

void ColliderLink::Detach() {
    if (!simulation) return;
    Release();
    simulation = nullptr;
}

}  // namespace engine
