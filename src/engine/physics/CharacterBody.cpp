#include "engine/physics/CharacterBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(CharacterBody)

namespace {
constexpr float tiny = 1e-6f;
}

glm::vec3 CharacterBody::Sweep(glm::vec3& centre, glm::vec3 offset, int slides) const {
    glm::vec3 lastNormal(0.f);
    if (!PhysicsWorld::HasCurrent()) {
        centre += offset;
        return lastNormal;
    }
    auto& physics = PhysicsWorld::Current();
    for (int i = 0; i <= slides && glm::length(offset) > tiny; ++i) {
        const float length = glm::length(offset);
        const auto hit = physics.SweepCapsule(centre, centre + offset, radius, height, Object());
        if (!hit) {
            centre += offset;
            break;
        }
        // Stop short of the surface by the skin, then slide the rest along it.
        const float moved = std::max(0.f, hit->fraction * length - skinWidth);
        centre += offset / length * moved;
        lastNormal = hit->normal;
        const glm::vec3 rest = offset * (1.f - hit->fraction);
        offset = rest - glm::dot(rest, hit->normal) * hit->normal;
    }
    return lastNormal;
}

void CharacterBody::SimpleMove(glm::vec3 wanted, float dt) {
    SceneObject& object = GetGameObject();
    const glm::vec3 toCentre = object.Rotation() * center;
    const glm::vec3 start = object.Position() + toCentre;
    const float gravity = PhysicsWorld::HasCurrent() ? PhysicsWorld::Current().Gravity().y : -9.81f;
    if (!grounded) fallSpeed += gravity * dt;

    glm::vec3 centre = start;
    // Up by the step, across, then down by the step and the fall: ledges lower than the step are climbed.
    const float lift = grounded ? stepOffset : 0.f;
    glm::vec3 up = centre;
    Sweep(up, glm::vec3(0.f, lift, 0.f), 0);
    const float lifted = up.y - centre.y;
    centre = up;
    Sweep(centre, glm::vec3(wanted.x, 0.f, wanted.z) * dt, 2);
    const float drop = lifted + std::max(0.f, -std::min(fallSpeed, 0.f) * dt);
    // A grounded body reaches past its skin, so that the ground is met, not just touched.
    const glm::vec3 ground = Sweep(centre, glm::vec3(0.f, -drop - (grounded ? 2 * skinWidth : 0.f), 0.f), 0);
    if (fallSpeed > 0) Sweep(centre, glm::vec3(0.f, fallSpeed * dt, 0.f), 0);

    const bool standable = ground.y >= std::cos(glm::radians(slopeLimit));
    grounded = standable && ground != glm::vec3(0.f);
    if (grounded) fallSpeed = 0.f;
    object.SetPosition(centre - toCentre);
    velocity = dt > 0 ? (centre - start) / dt : glm::vec3(0.f);
}

void CharacterBody::Reflect(FieldVisitor& fields) {
    fields("radius", radius)("height", height)("center", center)("stepOffset", stepOffset);
    fields("slopeLimit", slopeLimit)("skinWidth", skinWidth);
}

}  // namespace engine
