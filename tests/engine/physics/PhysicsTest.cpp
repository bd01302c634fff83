/*
 * Sets up the world shared by the physics tests and builds their objects. The constructor
 * registers the physics system and loads a scene; after that the Create functions place objects,
 * and Simulate and Step advance the world by fixed steps.
 */
#include "PhysicsTest.h"

#include <cmath>

#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// With a mass of 0 or less no Rigidbody is added, which leaves the collider static.
void AddBody(SceneObject* object, float mass) {
    if (mass > 0.f) object->AddComponent<Rigidbody>()->mass = mass;
}

}  // namespace

PhysicsTest::PhysicsTest() {
    // The system is added before the scene loads, so it is in place before any test object exists.
    world.AddSystem(&physics);
    world.Scenes().SetBuildList({"test"});
    world.Scenes().LoadScene(0);
}

SceneObject* PhysicsTest::CreateBox(glm::vec3 position, glm::vec3 size, float mass, const std::string& name) {
    auto* object = SceneObject::Create(name);
    object->SetPosition(position);
    object->AddComponent<BoxCollider>()->size = size;
    AddBody(object, mass);
    return object;
}

SceneObject* PhysicsTest::CreateSphere(glm::vec3 position, float radius, float mass, const std::string& name) {
    auto* object = SceneObject::Create(name);
    object->SetPosition(position);
    object->AddComponent<SphereCollider>()->radius = radius;
    AddBody(object, mass);
    return object;
}

SceneObject* PhysicsTest::CreateTrigger(glm::vec3 position, glm::vec3 size, const std::string& name) {
    auto* object = CreateBox(position, size, 0.f, name);
    object->GetComponent<BoxCollider>()->isTrigger = true;
    return object;
}

SceneObject* PhysicsTest::CreateGround(std::shared_ptr<Mesh> mesh) {
    auto* object = SceneObject::Create("ground");
    object->AddComponent<MeshCollider>()->SetSharedMesh(std::move(mesh));
    return object;
}

// Rounds to the nearest step: a quotient such as 0.2 / 0.02 can come out just under 10, and
// cutting it off would lose a step.
void PhysicsTest::Simulate(float seconds) { Step(int(std::lround(seconds / Dt))); }

void PhysicsTest::Step(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(Dt);
}

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    const glm::vec3 error = glm::abs(actual - expected);
    // Written as "within" on each axis, so a NaN coordinate fails too: comparisons with NaN are
    // false.
    if (error.x <= tolerance && error.y <= tolerance && error.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

}  // namespace engine
