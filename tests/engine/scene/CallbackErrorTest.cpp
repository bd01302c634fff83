/*
 * Makes component callbacks and stream reactions throw and checks what the world does with the
 * errors. The fixture collects error lines from the log and keeps a healthy component running
 * beside the faulty one. The first test arms one kind of failure at a time on a fresh object and
 * compares the log texts and the world's error counter; the second pins the order of Start and
 * Update calls once a Start has thrown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiButton.h"
#include "rx/Rx.h"
#include "support/Hooks.h"
#include "support/WorldFixture.h"

namespace {

using testing_support::HookComponent;

[[noreturn]] void Fail() { throw std::runtime_error("boom"); }

// A component callback that throws is logged with where it happened; the frame, the other
// components and the rest of the run go on.
class CallbackErrorTest : public testing_support::WorldFixture {
protected:
    CallbackErrorTest() {
        logged = engine::Log::Lines().Subscribe([this](const engine::LogLine& line) {
            if (line.isError) errors.push_back(line.text);
        });
        auto* healthy = Make("healthy")->AddComponent<HookComponent>();
        healthy->update = [this] { ++healthyUpdates; };
        world.AddSystem(&touch);
    }
    // The world lives in the base class and so outlives these members: the touch system has to
    // leave it before `touch` is destroyed, and the log handler must end before `errors`, which it
    // writes to.
    ~CallbackErrorTest() override {
        world.RemoveSystem(&touch);
        logged.Dispose();
    }

    engine::TouchInput touch;
    rx::Subscription logged;
    std::vector<std::string> errors;
    int healthyUpdates = 0;
};

TEST_F(CallbackErrorTest, EachCallbackThatThrowsIsLoggedWithObjectComponentAndCallbackAndTheRunGoesOn) {
    struct Case {
        const char* name;
        std::function<void(HookComponent&, engine::UiButton&)> arm;
        std::string error;
        // Update and LateUpdate throw anew in each frame and count 5, while Start runs once and
        // the every-frame reaction is ended by its first error, so both count 1.
        int count;  // over five frames
    } cases[] = {
        {"start", [](HookComponent& c, engine::UiButton&) { c.start = Fail; }, "Error in Start of HookComponent on \"faulty\": boom", 1},
        {"update", [](HookComponent& c, engine::UiButton&) { c.update = Fail; }, "Error in Update of HookComponent on \"faulty\": boom", 5},
        {"late update", [](HookComponent& c, engine::UiButton&) { c.lateUpdate = Fail; },
         "Error in LateUpdate of HookComponent on \"faulty\": boom", 5},
        {"every-frame reaction, ended by its error",
         [](HookComponent& c, engine::UiButton&) { c.start = [] { rx::EveryUpdate().Subscribe([](rx::Unit) { Fail(); }); }; },
         "Error in a stream reaction set up in Start of HookComponent on \"faulty\": boom", 1},
        {"timer reaction",
         [](HookComponent& c, engine::UiButton&) { c.start = [] { rx::Timer(0.02).Subscribe([](long) { Fail(); }); }; },
         "Error in a stream reaction set up in Start of HookComponent on \"faulty\": boom", 1},
        {"reaction of a reaction",
         [](HookComponent& c, engine::UiButton&) {
             // The outer timer fires in the frame after Start and only then sets up the inner one,
             // yet the inner error is still reported under Start of the same component.
             c.start = [] { rx::Timer(0).Subscribe([](long) { rx::Timer(0).Subscribe([](long) { Fail(); }); }); };
         },
         "Error in a stream reaction set up in Start of HookComponent on \"faulty\": boom", 1},
        {"click",
         [](HookComponent& c, engine::UiButton& button) {
             // Start runs before Update in the same frame, so the first click is already heard;
             // the subscription outlives its errors, so five clicks give five lines.
             c.start = [&button] { button.OnClick().Subscribe([](rx::Unit) { Fail(); }); };
             c.update = [&button] { button.Click(); };
         },
         "Error in a click callback of HookComponent on \"faulty\": boom", 5},
        {"finger",
         [](HookComponent& c, engine::UiButton&) {
             c.start = [] { engine::TouchInput::Current().FingerDown().Subscribe([](const engine::Finger&) { Fail(); }); };
             // The shared flag lets a lambda that is not mutable remember its press, so one finger
             // goes down in the five frames and one error follows.
             auto pressed = std::make_shared<bool>(false);
             c.lateUpdate = [pressed] {
                 if (!*pressed) engine::TouchInput::Current().PressFinger(1, {10, 10});
                 *pressed = true;
             };
         },
         "Error in a finger callback of HookComponent on \"faulty\": boom", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        healthyUpdates = 0;
        const int before = world.CallbackErrors();
        auto* object = Make("faulty");
        auto* button = object->AddComponent<engine::UiButton>();
        c.arm(*object->AddComponent<HookComponent>(), *button);
        StepFrames(5);
        EXPECT_EQ(errors, std::vector<std::string>(static_cast<std::size_t>(c.count), c.error));
        EXPECT_EQ(world.CallbackErrors() - before, c.count);
        EXPECT_EQ(healthyUpdates, 5) << "the other components run on";
        // The extra frame completes the destruction, so the faulty object is gone before the next
        // case; the finger is lifted for the same reason.
        engine::SceneObject::Destroy(object);
        touch.ReleaseFinger(1);
        StepFrames(1);
    }
}

TEST_F(CallbackErrorTest, AStartThatThrowsEndsItsOwnStepsOnlyAndNothingStartsTwice) {
    std::vector<std::string> calls;
    auto* first = Make("first")->AddComponent<HookComponent>();
    auto* second = Make("second")->AddComponent<HookComponent>();
    first->start = [&] {
        calls.push_back("first.Start");
        Fail();
        calls.push_back("first.after the error");
    };
    first->update = [&] { calls.push_back("first.Update"); };
    second->start = [&] { calls.push_back("second.Start"); };
    // Frame one gives both Starts and then first.Update, frame two only first.Update: the failed
    // Start still counts as done, and it does not keep `second` from starting.
    StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Start", "second.Start", "first.Update", "first.Update"}));
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
