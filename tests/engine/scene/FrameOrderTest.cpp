/*
 * Pins down the order of the steps within one engine frame. Components, systems and stream
 * subscriptions append their names to one shared list as they are called, and each test compares
 * that list with the full expected sequence. Stepping the world by exactly FixedDeltaTime gives
 * one physics step a frame, so no entry is repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameSystem.h"
#include "rx/Rx.h"
#include "support/WorldFixture.h"

namespace {

// Outlives the fixture's world, whose teardown still destroys the components.
std::vector<std::string> steps;

struct Stepper : engine::Component {
    HOLE_COMPONENT(Stepper)
    void Start() override { steps.push_back("component Start"); }
    void Update() override { steps.push_back("component Update"); }
    void LateUpdate() override { steps.push_back("component LateUpdate"); }
    void OnDestroy() override { steps.push_back("component OnDestroy"); }
};

// The name put before each entry tells two instances apart, which makes the order of the systems
// within a step visible in the list.
struct System : engine::FrameSystem {
    explicit System(std::string name) : name(std::move(name)) {}
    void Input() override { steps.push_back(name + " Input"); }
    void FixedStep(float) override { steps.push_back(name + " FixedStep"); }
    void BeginUpdate() override { steps.push_back(name + " BeginUpdate"); }
    void Update(float) override { steps.push_back(name + " Update"); }
    void LateUpdate(float) override { steps.push_back(name + " LateUpdate"); }
    std::string name;
};

class FrameOrderTest : public testing_support::WorldFixture {
protected:
    FrameOrderTest() {
        // The teardown of an earlier test can still add "component OnDestroy" after that test has
        // ended, so the list is emptied here and not at the end.
        steps.clear();
        world.AddSystem(&first);
        world.AddSystem(&second);
    }
    ~FrameOrderTest() override {
        // The systems are members of this class and are gone before the base fixture's world, so
        // they must leave the world here or it would hold dangling pointers.
        world.RemoveSystem(&first);
        world.RemoveSystem(&second);
    }
    System first{"first"}, second{"second"};
};

// One frame of one physics step, every part of it heard once, in the frame's order: the
// systems in the order added within each step.
TEST_F(FrameOrderTest, AFrameRunsInputStartsPhysicsUpdatesLateUpdatesThenDestructions) {
    auto* object = Make("stepper");
    object->AddComponent<Stepper>();
    auto physics = rx::EveryPhysicsStep().Subscribe([](rx::Unit) { steps.push_back("physics-step stream"); });
    auto frames = rx::EveryUpdate().Subscribe([](rx::Unit) { steps.push_back("every-frame stream"); });
    auto timer = rx::Timer(0).Subscribe([](long) { steps.push_back("timer"); });
    // This warm-up frame uses up the component's Start and the first timer, which is why neither
    // shows in the expected list.
    world.Step(engine::World::FixedDeltaTime);
    steps.clear();  // a stream made before the first frame starts with it; the order is that of any frame

    // Destruction is requested before the frame, so the component gets neither Update nor
    // LateUpdate in it, only OnDestroy at the end.
    engine::SceneObject::Destroy(object);
    auto later = rx::Timer(0).Subscribe([](long) { steps.push_back("timer"); });
    world.Step(engine::World::FixedDeltaTime);
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "first Input", "second Input",
                         "physics-step stream", "first FixedStep", "second FixedStep",
                         "first BeginUpdate", "second BeginUpdate",
                         "every-frame stream", "timer", "first Update", "second Update",
                         "first LateUpdate", "second LateUpdate",
                         "component OnDestroy",
                     }));
    physics.Dispose();
    frames.Dispose();
    timer.Dispose();
    later.Dispose();
}

TEST_F(FrameOrderTest, AComponentStartsAfterTheInputAndBeforeThePhysicsOfItsFirstFrame) {
    Make("stepper")->AddComponent<Stepper>();
    auto physics = rx::EveryPhysicsStep().Subscribe([](rx::Unit) { steps.push_back("physics-step stream"); });
    world.Step(engine::World::FixedDeltaTime);
    // Here the object stays alive, so the list also shows the component's Update and LateUpdate,
    // each ahead of the systems' own.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "first Input", "second Input", "component Start",
                         "physics-step stream", "first FixedStep", "second FixedStep",
                         "first BeginUpdate", "second BeginUpdate", "component Update", "first Update", "second Update",
                         "component LateUpdate", "first LateUpdate", "second LateUpdate",
                     }));
    physics.Dispose();
}

}  // namespace
