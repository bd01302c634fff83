/*
 * Ties a collider's lifetime and active state to its link in the simulation. Awake creates the
 * link through the subclass's CreateLink, OnActiveChanged passes the state on to it, and OnDestroy
 * frees it.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/ColliderLink.h"
#include "rx/Sources.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Out of line: the link's type is only complete here.
Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const { return Object()->GetComponent<Rigidbody>(); }

rx::Observable<Collider*> Collider::OnTriggerEnter() const {
    return rx::AsCallbacks(triggerEntered.AsObservable(), "a trigger callback");
}

void Collider::Reflect(FieldVisitor& fields) { fields("isTrigger", isTrigger)("center", center); }

void Collider::Awake() {
    // Without a current world the link stays null, which is why OnActiveChanged tests it; an
    // existing link is kept.
    if (!link && PhysicsWorld::HasCurrent()) link = CreateLink(*PhysicsWorld::Current().simulation);
}

void Collider::OnDestroy() { link.reset(); }

void Collider::OnActiveChanged(bool activeInHierarchy) {
    if (link) link->SetActive(activeInHierarchy);
}

}  // namespace engine
