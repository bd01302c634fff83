#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rx/ObserverList.h"
#include "rx/Subscription.h"
#include "rx/Unit.h"

namespace rx {

/// The frame clock that every time-based operator runs on. The engine's frame loop
/// (or a test) drives it: BeginFrame at the start of a frame, RunPhysicsStep once per
/// fixed step, BeginUpdate when the update step begins and RunUpdate within it. Nothing
/// here reads the wall clock.
///
/// The cut-off of a frame is taken by BeginFrame: work scheduled after it (in the input,
/// start, physics or update step) never runs in that frame, even when its due time has come.
class FrameScheduler {
public:
    /// What a piece of work belongs to, named when it throws: the engine sets it around each
    /// component callback, and the work scheduled meanwhile (or by that work) keeps it.
    struct Origin {
        /// The owner ("HoleMovement on \"Hole\""); null for work of no component.
        std::shared_ptr<const std::string> owner;
        /// The callback that runs the work, or that set it up ("Start"); null for none.
        const char* callback = nullptr;
        /// Whether the work is a stream reaction that the callback set up, not the callback itself.
        bool reaction = false;
    };
    /// Told of every error that work run through RunAs throws; the frame goes on.
    using ErrorReporter = std::function<void(const Origin& origin, std::exception_ptr error)>;

    FrameScheduler();

    /// Seconds of frame clock at the current frame.
    double Time() const { return time; }
    /// Number of the current frame; 0 before the first one.
    std::int64_t FrameCount() const { return frame; }
    /// Length of the current frame in seconds.
    float DeltaTime() const { return deltaTime; }

    /// Runs `work` in the update step of the first frame whose time is at least `dueTime`,
    /// and never in the frame that scheduled it: a due time of now runs in the next frame.
    Subscription ScheduleAt(double dueTime, std::function<void()> work);
    /// Runs `work` in the update step of the frame `frames` frames after the current one
    /// (at the earliest the next frame).
    Subscription ScheduleAfterFrames(int frames, std::function<void()> work);
    /// Calls `work` in the update step of every frame, starting with the current one
    /// when subscribed before its update step began, else with the next. Work that throws
    /// is reported and called no more.
    Subscription OnEveryUpdate(std::function<void()> work);
    /// Calls `work` before every fixed physics step; work that throws is reported and called no more.
    Subscription OnEveryPhysicsStep(std::function<void()> work);

    /// Starts a new frame of `dt` seconds: frame count += 1, time += dt, and the cut-off of
    /// the work that may run in this frame.
    void BeginFrame(float dt);
    /// Delivers the physics-step source (engine step 4, before each simulation step).
    void RunPhysicsStep();
    /// Marks the start of the update step: every-frame work subscribed from now on starts
    /// with the next frame. RunUpdate marks it too when nobody did.
    void BeginUpdate() { updateStepFrame = frame; }
    /// Delivers the every-frame source, then the due timed work, then the due frame delays.
    void RunUpdate();

    /// The work waiting now: timers, frame delays, every-frame and physics-step subscribers
    /// (for checking that nothing is left behind).
    std::size_t PendingWork() const { return timed.size() + framed.size() + everyUpdate->Size() + everyPhysicsStep->Size(); }

    /// Where errors of work run through RunAs go; without a reporter they propagate.
    void SetErrorReporter(ErrorReporter reporter) { errorReporter = std::move(reporter); }
    /// The origin of what runs now (none outside RunAs).
    const Origin& CurrentOrigin() const { return running ? *running : none; }
    /// Runs `work` as `as`, which must outlive the call (work it schedules keeps a copy of that
    /// origin); an error it throws goes to the reporter. Returns whether it finished without one.
    template <class Work>
    bool RunAs(const Origin& as, Work&& work) {
        const Origin* previous = std::exchange(running, &as);
        try {
            work();
        } catch (...) {
            running = previous;
            Report(as, std::current_exception());
            return false;
        }
        running = previous;
        return true;
    }

    /// The scheduler the operators use; set by the engine's loop or a test fixture.
    static FrameScheduler& Current();
    /// The current scheduler, or null when none runs.
    static FrameScheduler* CurrentOrNull();
    static void SetCurrent(FrameScheduler* scheduler);

private:
    struct Work {
        double due;
        std::int64_t dueFrame;
        std::uint64_t sequence;
        std::function<void()> run;
        Subscription handle;
        Origin origin;
    };
    void RunDue(std::vector<Work>& queue, bool byTime);
    /// Wraps every-frame or physics-step work: reported when it throws, called no more after.
    std::function<void(const Unit&)> Guarded(std::function<void()> work, std::int64_t firstFrame);
    void Report(const Origin& failed, std::exception_ptr error);
    /// The origin of work scheduled now: a reaction of the current origin.
    Origin ReactionOrigin() const { return Origin{CurrentOrigin().owner, CurrentOrigin().callback, true}; }

    double time = 0;
    std::int64_t frame = 0;
    float deltaTime = 0;
    std::uint64_t nextSequence = 0;
    /// Work numbered from here on was scheduled during the current frame.
    std::uint64_t frameHorizon = 0;
    std::int64_t updateStepFrame = -1;
    /// Not owned: the origin RunAs was given, for the length of its call.
    const Origin* running = nullptr;
    Origin none;
    ErrorReporter errorReporter;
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
