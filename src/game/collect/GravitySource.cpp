/*
 * Pulls nearby bodies toward a point below or above the hole by querying the physics world anew at
 * every step. Because position and radius are read each time, the hole's movement and growth take
 * effect at the next step.
 */
#include "game/collect/GravitySource.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(GravitySource)

void GravitySource::Reflect(engine::FieldVisitor& fields) {
    fields("power", power)("gravityDirection", gravityDirection)("capsuleRadius", capsuleRadius);
    fields("capsuleHeight", capsuleHeight)("layerMask", layerMask);
    fields.Enum("forceMode", forceMode,
                engine::EnumNames{{{"Force", int(engine::ForceMode::Force)},
                                   {"Acceleration", int(engine::ForceMode::Acceleration)},
                                   {"Impulse", int(engine::ForceMode::Impulse)},
                                   {"VelocityChange", int(engine::ForceMode::VelocityChange)}}});
}

void GravitySource::Start() {
    rx::EveryPhysicsStep().Subscribe([this](rx::Unit) { Attract(); }).AddTo(Object());
}

void GravitySource::Attract() {
    const glm::vec3 p = Object()->Position();
    const auto found = engine::PhysicsWorld::Current().OverlapCapsule(p, p + glm::vec3(0, capsuleHeight, 0), capsuleRadius, layerMask);
    for (engine::Collider* collider : found) {
        // Every attracted collider is expected to have a body of its own; one without is skipped.
        auto* body = collider->Object()->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        const glm::vec3 q = collider->Object()->Position();
        // The target shares the hole's x and z, but its height is gravityDirection, a world height
        // and not an offset. With the hole at the origin, gravityDirection −1 and an item at (3,
        // 3, 0), d is (−3, −4, 0), its length 5 and dir (−0.6, −0.8, 0).
        const glm::vec3 d(p.x - q.x, gravityDirection - q.y, p.z - q.z);
        const float length = glm::length(d);
        // Dividing by the length makes the pull equally strong at every distance; an item
        // practically at the target gets no force instead of a division by zero.
        const glm::vec3 dir = length > 0.00001f ? d / length : glm::vec3(0.f);
        body->AddForceAtPosition(power * dir, p, forceMode);
    }
}

}  // namespace GameAssets::Scripts
