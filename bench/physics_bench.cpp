// Frame cost of the physics layer against plain Bullet (set up as the engine sets it up:
// bounds and predicted motion of awake bodies only, face clipping): 2,000 small items resting on a
// 40 m ground mesh of 20,000 triangles. PlainBullet steps a bare Bullet world with the same
// shapes on a static ground; Engine runs the engine's frames. "Asleep": the settled items
// sleep; "Awake": every item is kept awake on both sides (the cost of full activity);
// "Opening": the engine moves an opening along a path every frame, waking what it passes
// and dropping what is over it (fallen items are put back). "StepsOnly" runs the physics
// world's fixed steps alone, at the frames' rate, without the rest of the frame (the
// components' updates). Each iteration is one frame of 1/60 s, after the items have settled.
// "OverlappingTriggers": trucks parked on one spot, each with a trigger (see there).

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "../tests/engine/physics/OpeningGround.h"
#include "PlainBulletWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr int ItemCount = 2000;
constexpr float ItemRadius = 0.15f;
constexpr float Frame = 1.f / 60;
constexpr int SettleFrames = 240;

std::vector<glm::vec3> ItemSpots() {
    std::vector<glm::vec3> spots;
    for (int z = 0; z < 45 && int(spots.size()) < ItemCount; ++z)
        for (int x = 0; x < 45 && int(spots.size()) < ItemCount; ++x)
            spots.push_back({-18.7f + 0.85f * float(x), ItemRadius, -18.7f + 0.85f * float(z)});
    return spots;
}

// The opening's path: a circle of 8 m, at 3 m/s.
glm::vec2 OpeningAt(int frame) {
    const float angle = float(frame) * Frame * 3.f / 8.f;
    return {8.f * std::cos(angle), 8.f * std::sin(angle)};
}

enum class Load { Asleep, Awake, Opening, StepsOnly };

void PlainBullet(benchmark::State& state, Load load) {
    engine::OpeningGround ground(40, 100);
    std::vector<int> indices(ground.mesh->indices.begin(), ground.mesh->indices.end());
    btTriangleIndexVertexArray mesh(int(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                    int(ground.mesh->vertices.size()), &ground.mesh->vertices[0].x, sizeof(glm::vec3));
    btBvhTriangleMeshShape groundShape(&mesh, true);
    PlainBulletWorld plain;
    btDiscreteDynamicsWorld& world = plain.world;
    // A static rigid body, so that Bullet lets the bodies asleep on it be.
    btRigidBody groundBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    world.addRigidBody(&groundBody);
    btSphereShape sphere(ItemRadius);
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> items;
    for (const auto& spot : ItemSpots()) {
        auto& body = items.emplace_back(
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &sphere, inertia)));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(spot.x, spot.y, spot.z)));
        body->setDamping(0, 0.0488f);  // the engine's default angular drag
        if (load == Load::Awake) body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
    }
    for (int i = 0; i < SettleFrames; ++i) world.stepSimulation(Frame, 1, engine::World::FixedDeltaTime);
    double awake = 0;
    for (auto _ : state) {
        world.stepSimulation(Frame, 1, engine::World::FixedDeltaTime);
        for (auto& body : items) awake += body->isActive();
    }
    state.counters["awake"] = benchmark::Counter(awake, benchmark::Counter::kAvgIterations);
    for (auto& body : items) world.removeRigidBody(body.get());
    world.removeRigidBody(&groundBody);
}

void Engine(benchmark::State& state, Load load) {
    engine::World world;
    engine::PhysicsWorld physics;
    world.AddSystem(&physics);
    world.Scenes().SetBuildList({"bench"});
    world.Scenes().LoadScene(0);
    engine::OpeningGround ground(40, 100);
    engine::SceneObject::Create("ground")->AddComponent<engine::MeshCollider>()->SetSharedMesh(ground.mesh);
    const std::vector<glm::vec3> spots = ItemSpots();
    std::vector<engine::SceneObject*> items;
    std::vector<engine::Rigidbody*> bodies;
    for (const auto& spot : spots) {
        auto* item = engine::SceneObject::Create("item");
        item->SetPosition(spot);
        item->AddComponent<engine::SphereCollider>()->radius = ItemRadius;
        bodies.push_back(item->AddComponent<engine::Rigidbody>());
        items.push_back(item);
    }
    for (int i = 0; i < SettleFrames; ++i) world.Step(Frame);
    int frame = 0, fallen = 0;
    double awake = 0;
    for (auto _ : state) {
        if (load == Load::Awake)
            for (auto* body : bodies) body->WakeUp();
        if (load == Load::Opening) {
            ground.MoveOpening(OpeningAt(frame++), 1.5f);
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i]->Position().y > -2.f) continue;
                items[i]->SetPosition(spots[i]);
                bodies[i]->SetVelocity(glm::vec3(0));
                ++fallen;
            }
        }
        // The world steps physics at 50 Hz: five frames of six have a fixed step.
        if (load != Load::StepsOnly)
            world.Step(Frame);
        else if (frame++ % 6 != 5)
            physics.FixedStep(engine::World::FixedDeltaTime);
        for (auto* body : bodies) awake += !body->IsSleeping();
    }
    state.counters["fallen"] = double(fallen);
    state.counters["awake"] = benchmark::Counter(awake, benchmark::Counter::kAvgIterations);
}

// Overlapping triggers: `range(0)` trucks parked on one spot, each a static mesh (a bent
// 128-triangle sheet), two static boxes and a trigger box around them, with a few bodies
// resting inside. A trigger only reports bodies, so its cost should follow the bodies in
// it, not the static shapes around it.
void OverlappingTriggers(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld physics;
    world.AddSystem(&physics);
    world.Scenes().SetBuildList({"bench"});
    world.Scenes().LoadScene(0);
    engine::OpeningGround sheet(2, 8);
    for (auto& v : sheet.mesh->vertices) v.y = 0.3f * v.x * v.x;
    sheet.mesh->Touch();
    engine::SceneObject::Create("floor")->AddComponent<engine::BoxCollider>()->size = {20, 0.2f, 20};
    for (int i = 0; i < state.range(0); ++i) {
        auto* truck = engine::SceneObject::Create("truck");
        truck->SetPosition({0.01f * float(i), 0.5f, 0});
        truck->AddComponent<engine::MeshCollider>()->SetSharedMesh(sheet.mesh);
        auto* chassis = engine::SceneObject::Create("chassis");
        chassis->SetParent(truck, false);
        chassis->AddComponent<engine::BoxCollider>()->size = {2, 0.4f, 3};
        auto* cab = engine::SceneObject::Create("cab");
        cab->SetParent(truck, false);
        cab->SetLocalPosition({0, 0.6f, 1});
        cab->AddComponent<engine::BoxCollider>()->size = {2, 1, 1};
        auto* trigger = engine::SceneObject::Create("trigger");
        trigger->SetParent(truck, false);
        trigger->SetLocalPosition({0, 0.8f, -0.4f});
        auto* box = trigger->AddComponent<engine::BoxCollider>();
        box->size = {2, 1.2f, 2.8f};
        box->isTrigger = true;
    }
    for (int i = 0; i < 5; ++i) {
        auto* item = engine::SceneObject::Create("item");
        item->SetPosition({-0.6f + 0.3f * float(i), 1.5f, -0.4f});
        item->AddComponent<engine::SphereCollider>()->radius = ItemRadius;
        item->AddComponent<engine::Rigidbody>();
    }
    for (int i = 0; i < 60; ++i) world.Step(Frame);
    for (auto _ : state) world.Step(Frame);
}

// Prints the engine's frames as multiples of plain Bullet's once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median stands for the run.
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                perFrame[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const std::string load : {"Asleep", "Awake", "Opening", "StepsOnly"}) {
            const std::string engine = "Engine/" + load;
            // The opening has no plain counterpart (no ground edits there): it is set against resting items.
            const std::string plain = "PlainBullet/" + (load == "Awake" ? load : std::string("Asleep"));
            if (perFrame.count(engine) && perFrame.count(plain))
                std::printf("%-16s %.2fx %s\n", engine.c_str(), perFrame[engine] / perFrame[plain], plain.c_str());
        }
    }

private:
    std::map<std::string, double> perFrame;
};

}  // namespace

BENCHMARK_CAPTURE(PlainBullet, Asleep, Load::Asleep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Engine, Asleep, Load::Asleep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainBullet, Awake, Load::Awake)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Engine, Awake, Load::Awake)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Engine, Opening, Load::Opening)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Engine, StepsOnly, Load::StepsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlappingTriggers)->ArgName("trucks")->Arg(1)->Arg(25)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
