/*
 * Passes the component's calls on to a BodyLink, which holds the body's state in the simulation.
 * Awake makes the link if there is a current PhysicsWorld and OnDestroy drops it; without a link,
 * setters and forces do nothing and getters answer zero or false. Field edits do not pass through
 * here: the link compares the fields with those it last applied.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyLink.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(Rigidbody)

// Out of line: the link's type is only complete here.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

glm::vec3 Rigidbody::Velocity() const { return link ? link->Velocity() : glm::vec3(0.f); }

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (link) link->SetVelocity(velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const { return link ? link->AngularVelocity() : glm::vec3(0.f); }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    // No point means through the centre of mass, so no torque.
    if (link) link->AddForce(force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (link) link->AddForce(force, &worldPoint, mode);
}

void Rigidbody::Sleep() {
    if (link) link->Sleep();
}

void Rigidbody::WakeUp() {
    if (link) link->WakeUp();
}

bool Rigidbody::IsSleeping() const { return link && link->IsSleeping(); }

void Rigidbody::Reflect(FieldVisitor& fields) {
    fields("mass", mass)("useGravity", useGravity)("isKinematic", isKinematic)("drag", drag);
    fields("angularDrag", angularDrag)("maxAngularVelocity", maxAngularVelocity)("continuousCollision", continuousCollision);
}

void Rigidbody::Awake() {
    // A repeated Awake keeps the link, and with it the body's velocity.
    if (!link && PhysicsWorld::HasCurrent())
        link = std::make_unique<BodyLink>(*PhysicsWorld::Current().simulation, *this);
}

void Rigidbody::OnDestroy() { link.reset(); }

void Rigidbody::OnActiveChanged(bool activeInHierarchy) {
    if (link) link->SetActive(activeInHierarchy);
}

}  // namespace engine
