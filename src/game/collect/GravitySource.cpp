#include "game/collect/GravitySource.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(GravitySource)

void GravitySource::Reflect(engine::FieldVisitor& fields) {
    fields("power", power)("gravityDirection", gravityDirection)("capsuleRadius", capsuleRadius);
    fields("capsuleHeight", capsuleHeight)("layerMask", layerMask)("carryShare", carryShare);
    if (carryShare < 0 || carryShare > 1) throw std::invalid_argument("carryShare: must be from 0 to 1");
    fields.Enum("forceMode", forceMode,
                engine::EnumNames{{{"Force", int(engine::ForceMode::Force)},
                                   {"Acceleration", int(engine::ForceMode::Acceleration)},
                                   {"Impulse", int(engine::ForceMode::Impulse)},
                                   {"VelocityChange", int(engine::ForceMode::VelocityChange)}}});
}

void GravitySource::Start() {
    rx::EveryPhysicsStep().Subscribe([this](rx::Unit) { Attract(); }).AddTo(Object());
}

namespace {
// Faster than a hole ever moves: the hole was put somewhere else, not moved there.
constexpr float teleportSpeed = 60.f;
}

void GravitySource::TrackHoleVelocity() {
    // The hole moves in the frames' updates: several steps of one frame see one move.
    const glm::vec3 p = Object()->Position();
    const double now = engine::Time::Now();
    if (lastTime >= 0 && now <= lastTime) return;
    holeVelocity = glm::vec3(0.f);
    if (lastTime >= 0) {
        const glm::vec3 moved(p.x - lastPosition.x, 0.f, p.z - lastPosition.z);
        const glm::vec3 velocity = moved / static_cast<float>(now - lastTime);
        if (glm::length(velocity) < teleportSpeed) holeVelocity = velocity;
    }
    lastPosition = p;
    lastTime = now;
}

void GravitySource::Attract() {
    if (carryShare > 0) TrackHoleVelocity();
    const float carryRadius = carryShare * capsuleRadius;
    const glm::vec3 p = Object()->Position();
    const auto found = engine::PhysicsWorld::Current().OverlapCapsule(p, p + glm::vec3(0, capsuleHeight, 0), capsuleRadius, layerMask);
    for (engine::Collider* collider : found) {
        // Every attracted collider is expected to have a body of its own; one without is skipped.
        auto* body = collider->Object()->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        const glm::vec3 q = collider->Object()->Position();
        const glm::vec3 d(p.x - q.x, gravityDirection - q.y, p.z - q.z);
        const float length = glm::length(d);
        const glm::vec3 dir = length > 0.00001f ? d / length : glm::vec3(0.f);
        body->AddForceAtPosition(power * dir, p, forceMode);
        const glm::vec2 toCentre(p.x - q.x, p.z - q.z);
        const float off = glm::length(toCentre);
        if (carryRadius > 0 && off < carryRadius) {
            // Moving with the hole, it keeps only what the pull gave it toward the centre.
            const glm::vec3 velocity = body->Velocity();
            const glm::vec2 hole(holeVelocity.x, holeVelocity.z);
            const glm::vec2 inward = off > 0.00001f ? toCentre / off : glm::vec2(0.f);
            const glm::vec2 across = hole + inward * std::max(0.f, glm::dot(glm::vec2(velocity.x, velocity.z) - hole, inward));
            body->SetVelocity({across.x, velocity.y, across.y});
        }
    }
}

}  // namespace GameAssets::Scripts
