#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

/// A world with a physics world in it and an empty scene: objects in one line each,
/// time in fixed steps (each frame is one step of 0.02 s).
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float Dt = World::FixedDeltaTime;

    PhysicsTest();

    /// A box of edge lengths `size` with a Rigidbody of `mass`; static when mass is 0.
    SceneObject* CreateBox(glm::vec3 position, glm::vec3 size, float mass, const std::string& name = "box");
    /// A sphere with a Rigidbody of `mass`; static when mass is 0.
    SceneObject* CreateSphere(glm::vec3 position, float radius, float mass, const std::string& name = "sphere");
    /// A static trigger box.
    SceneObject* CreateTrigger(glm::vec3 position, glm::vec3 size, const std::string& name = "trigger");
    /// A static mesh collider of `mesh`, at the origin.
    SceneObject* CreateGround(std::shared_ptr<Mesh> mesh);

    /// Runs frames of one fixed step each, for `seconds`.
    void Simulate(float seconds);
    /// Runs `steps` frames of one fixed step each.
    void Step(int steps = 1);

    static Rigidbody& Body(SceneObject* object) { return *object->GetComponent<Rigidbody>(); }

    World world;
    PhysicsWorld physics;
};

/// `actual` within `tolerance` of `expected` on every axis.
::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance);

}  // namespace engine
