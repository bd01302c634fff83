#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rx/Rx.h"
#include "support/Hooks.h"
#include "support/WorldFixture.h"

namespace {

using testing_support::HookComponent;
using testing_support::HookSystem;

// The frame clock seen from each step of the engine's frame: work is made once, in one step,
// and the test reads the frames in which it ran.
class FrameClockTest : public testing_support::WorldFixture {
protected:
    FrameClockTest() { world.AddSystem(&system); }
    ~FrameClockTest() override { world.RemoveSystem(&system); }

    std::int64_t Frame() { return world.Scheduler().FrameCount(); }

    /// Runs `make` once, in `step` of the frame after next (one physics step a frame), runs
    /// two frames more, and returns the number of the frame it was made in.
    std::int64_t MakeIn(const std::string& step, std::function<void()> make) {
        system.input = system.fixedStep = nullptr;
        const std::int64_t target = Frame() + 2;
        bool made = false;
        auto once = [this, target, &made, &make] {
            if (Frame() != target || made) return;
            made = true;
            make();
        };
        auto* object = Make("hooks");
        auto* hooks = object->AddComponent<HookComponent>();
        if (step == "input") system.input = once;
        if (step == "physics") system.fixedStep = once;
        if (step == "update") hooks->update = once;
        if (step == "late update") hooks->lateUpdate = once;
        // A component made in the input step starts in that frame's start step.
        if (step == "start")
            system.input = [this, target, object, once] {
                if (Frame() == target) object->AddComponent<HookComponent>()->start = once;
            };
        StepFrames(4, dt);
        engine::SceneObject::Destroy(object);
        system.input = system.fixedStep = nullptr;
        StepFrames(1, dt);
        EXPECT_TRUE(made);
        return target;
    }

    static constexpr float dt = 0.02f;
    HookSystem system;
};

const char* const steps[] = {"input", "start", "physics", "update", "late update"};

TEST_F(FrameClockTest, ATimerOrDelayOfZeroMadeInAnyStepRunsInTheNextFrame) {
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        std::vector<std::int64_t> timer, delayed;
        rx::Subject<int> pushes;
        const auto madeIn = MakeIn(step, [&] {
            rx::Timer(0).Subscribe([&](long) { timer.push_back(Frame()); });
            pushes.AsObservable().Delay(0).Subscribe([&](int) { delayed.push_back(Frame()); });
            pushes.OnNext(1);
        });
        EXPECT_EQ(timer, (std::vector<std::int64_t>{madeIn + 1}));
        EXPECT_EQ(delayed, (std::vector<std::int64_t>{madeIn + 1}));
    }
}

TEST_F(FrameClockTest, AnEveryFrameSubscriptionStartsWithTheCurrentFrameOnlyWhenMadeBeforeTheUpdateStep) {
    // Frames after the one it was made in.
    const std::int64_t firstTick[] = {0, 0, 0, 1, 1};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i]);
        std::vector<std::int64_t> ticks;
        rx::Subscription subscription;
        const auto madeIn =
            MakeIn(steps[i], [&] { subscription = rx::EveryUpdate().Subscribe([&](rx::Unit) { ticks.push_back(Frame()); }); });
        subscription.Dispose();
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front() - madeIn, firstTick[i]);
    }
}

}  // namespace
