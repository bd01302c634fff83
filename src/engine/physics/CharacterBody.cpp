/*
 * Moves an upright capsule through the physics world and writes the result to its object.
 * SimpleMove turns the object's position into a capsule centre, lets MoveThrough do the sweeps,
 * and takes the offset off again. The ground height and fall speed carry over between calls: the
 * ground left by one move decides whether the next one keeps to the ground or falls.
 */
#include "engine/physics/CharacterBody.h"

#include <cassert>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/CharacterMotion.h"
#include "engine/physics/bullet/CharacterProbe.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(CharacterBody)

void CharacterBody::SimpleMove(glm::vec3 velocity, float dt) {
    assert(!FieldProblem() && dt >= 0.f);
    SceneObject& object = GetGameObject();
    const glm::vec3 start = object.Position();
    const glm::vec3 offset = object.Rotation() * center;
    const glm::vec3 walk = glm::vec3(velocity.x, 0.f, velocity.z) * dt;
    glm::vec3 end = start + walk;
    if (PhysicsWorld::HasCurrent())
        end = MoveThrough(PhysicsWorld::Current(), start + offset, walk, dt) - offset;
    else
        ground.reset();
    // Writing is moving: the colliders on the object would wake what is around them.
    if (end != start) object.SetPosition(end);
    // Taken from the positions, so it includes falling and pushes, and walking into a wall gives
    // less than the requested velocity. A zero dt would divide by zero.
    moveVelocity = dt > 0.f ? (end - start) / dt : glm::vec3(0.f);
}

glm::vec3 CharacterBody::MoveThrough(PhysicsWorld& physics, glm::vec3 from, glm::vec3 walk, float dt) {
    const bool wasGrounded = IsGrounded();
    // Only airborne calls gain speed: gravity -9.81 and dt 0.02 add -0.196 m/s, which Fall
    // receives below as a positive distance of about 0.004 m.
    if (!wasGrounded) fallSpeed += physics.Gravity().y * dt;
    const CharacterProbe probe(*physics.simulation, GetGameObject(), radius, height);
    CharacterMotion motion(probe, *this, from);
    motion.Recover();
    motion.Walk(walk, ground);
    // Chosen by the state before the move: a body that walks off a ledge loses its ground here and
    // starts to fall in the next call.
    ground = wasGrounded ? motion.StayOnGround() : motion.Fall(-fallSpeed * dt);
    if (ground) fallSpeed = 0.f;
    return motion.Center();
}

void CharacterBody::Reflect(FieldVisitor& fields) {
    fields("radius", radius)("height", height)("center", center);
    fields("stepOffset", stepOffset)("slopeLimit", slopeLimit)("skinWidth", skinWidth);
    if (const char* problem = FieldProblem()) throw std::invalid_argument(problem);
}

const char* CharacterBody::FieldProblem() const {
    // Each test is a negated valid range, so a NaN is rejected too.
    if (!(radius > 0.f)) return "radius: must be above 0";
    if (!(height >= 2.f * radius)) return "height: must be at least twice the radius";
    if (!(stepOffset >= 0.f && stepOffset <= height)) return "stepOffset: must be between 0 and the height";
    if (!(slopeLimit >= 0.f && slopeLimit <= 90.f)) return "slopeLimit: must be between 0 and 90 degrees";
    if (!(skinWidth > 0.f && skinWidth < radius)) return "skinWidth: must be above 0 and below the radius";
    return nullptr;
}

}  // namespace engine
