#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rx/ObserverList.h"
#include "rx/Subscription.h"
#include "rx/Unit.h"

namespace rx {

/// The frame clock that every time-based operator runs on. The engine's frame loop
/// (or a test) drives it: BeginFrame at the start of a frame, RunPhysicsStep once per
/// fixed step, RunUpdate in the update step. Nothing here reads the wall clock.
class FrameScheduler {
public:
    FrameScheduler();

    /// Seconds of frame clock at the current frame.
    double Time() const { return time; }
    /// Number of the current frame; 0 before the first one.
    std::int64_t FrameCount() const { return frame; }
    /// Length of the current frame in seconds.
    float DeltaTime() const { return deltaTime; }

    /// Runs `work` in the update step of the first frame whose time is at least `dueTime`.
    /// Work scheduled during an update step runs in a later frame, never in the call that made it.
    Subscription ScheduleAt(double dueTime, std::function<void()> work);
    /// Runs `work` in the update step of the frame `frames` frames after the current one.
    Subscription ScheduleAfterFrames(int frames, std::function<void()> work);
    /// Calls `work` in the update step of every frame, starting with the current one
    /// when subscribed before its update step.
    Subscription OnEveryUpdate(std::function<void()> work);
    /// Calls `work` before every fixed physics step.
    Subscription OnEveryPhysicsStep(std::function<void()> work);

    /// Starts a new frame of `dt` seconds: frame count += 1, time += dt.
    void BeginFrame(float dt);
    /// Delivers the physics-step source (engine step 4, before each simulation step).
    void RunPhysicsStep();
    /// Delivers the every-frame source, then the due timed work, then the due frame delays.
    void RunUpdate();

    /// The scheduler the operators use; set by the engine's loop or a test fixture.
    static FrameScheduler& Current();
    static void SetCurrent(FrameScheduler* scheduler);

private:
    struct Work {
        double due;
        std::int64_t dueFrame;
        std::uint64_t sequence;
        std::function<void()> run;
        Subscription handle;
    };
    void RunDue(std::vector<Work>& queue, bool byTime);

    double time = 0;
    std::int64_t frame = 0;
    float deltaTime = 0;
    std::uint64_t nextSequence = 0;
    std::vector<Work> timed;
    std::vector<Work> framed;
    std::shared_ptr<ObserverList<Unit>> everyUpdate;
    std::shared_ptr<ObserverList<Unit>> everyPhysicsStep;
};

/// Makes `scheduler` current for the life of this guard (tests, nested runs).
class ScopedScheduler {
public:
    explicit ScopedScheduler(FrameScheduler& scheduler);
    ~ScopedScheduler();
    ScopedScheduler(const ScopedScheduler&) = delete;
    ScopedScheduler& operator=(const ScopedScheduler&) = delete;

private:
    FrameScheduler* previous;
};

}  // namespace rx
