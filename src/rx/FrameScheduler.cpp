/*
 * Keeps the frame clock and runs work by time, by frame count, or on every update or physics step.
 * BeginFrame moves the clock and must come before the frame's steps; RunUpdate then delivers to
 * the observers, followed by due timed work and due framed work.
 */
#include "rx/FrameScheduler.h"

#include <algorithm>
#include <cassert>

namespace rx {

namespace {
// Not owned: whoever sets it keeps the scheduler alive.
FrameScheduler* current = nullptr;
}

FrameScheduler::FrameScheduler()
    : everyUpdate(std::make_shared<ObserverList<Unit>>()),
      everyPhysicsStep(std::make_shared<ObserverList<Unit>>()) {}

FrameScheduler& FrameScheduler::Current() {
    assert(current && "no frame scheduler is running");
    return *current;
}

FrameScheduler* FrameScheduler::CurrentOrNull() { return current; }

void FrameScheduler::SetCurrent(FrameScheduler* scheduler) { current = scheduler; }

Subscription FrameScheduler::ScheduleAt(double dueTime, std::function<void()> work) {
    auto handle = Subscription::Create();
    timed.push_back(Work{dueTime, 0, nextSequence++, std::move(work), handle, ReactionOrigin()});
    return handle;
}

// A negative count is taken as 0. Work scheduled during frame 10 with 0 or 1 runs in frame 11
// either way, since RunDue holds back what the current frame scheduled.
Subscription FrameScheduler::ScheduleAfterFrames(int frames, std::function<void()> work) {
    auto handle = Subscription::Create();
    framed.push_back(Work{0, frame + std::max(frames, 0), nextSequence++, std::move(work), handle, ReactionOrigin()});
    return handle;
}

Subscription FrameScheduler::OnEveryUpdate(std::function<void()> work) {
    // Subscribed once this frame's update step has begun, it starts with the next frame.
    return everyUpdate->Add(Guarded(std::move(work), updateStepFrame == frame ? frame + 1 : frame));
}

Subscription FrameScheduler::OnEveryPhysicsStep(std::function<void()> work) {
    return everyPhysicsStep->Add(Guarded(std::move(work), frame));
}

std::function<void(const Unit&)> FrameScheduler::Guarded(std::function<void()> work, std::int64_t firstFrame) {
    // Shared, so copies of the function agree: after one failure the work is not run again.
    auto failed = std::make_shared<bool>(false);
    return [this, work = std::move(work), firstFrame, failed, as = ReactionOrigin()](const Unit&) {
        if (*failed || frame < firstFrame) return;
        if (!RunAs(as, work)) *failed = true;
    };
}

void FrameScheduler::Report(const Origin& failed, std::exception_ptr error) {
    if (!errorReporter) std::rethrow_exception(error);
    errorReporter(failed, error);
}

void FrameScheduler::BeginFrame(float dt) {
    ++frame;
    deltaTime = dt;
    time += dt;
    // Work numbered from here on was scheduled after this frame began.
    frameHorizon = nextSequence;
}

void FrameScheduler::RunPhysicsStep() { everyPhysicsStep->Deliver(Unit{}); }

void FrameScheduler::RunUpdate() {
    if (updateStepFrame != frame) BeginUpdate();
    everyUpdate->Deliver(Unit{});
    RunDue(timed, true);
    RunDue(framed, false);
}

void FrameScheduler::RunDue(std::vector<Work>& queue, bool byTime) {
    // Only work scheduled before this frame began may run now; what this frame schedules waits.
    std::vector<Work> due;
    std::erase_if(queue, [&](Work& w) {
        if (w.handle.IsDisposed()) return true;
        const bool isDue = w.sequence < frameHorizon && (byTime ? w.due <= time : w.dueFrame <= frame);
        if (isDue) due.push_back(std::move(w));
        return isDue;
    });
    // Framed work has a due time of 0 throughout, so it runs in the order it was scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Work& a, const Work& b) {
        if (a.due != b.due) return a.due < b.due;
        return a.sequence < b.sequence;
    });
    for (auto& w : due) {
        // Work run earlier in this batch may have cancelled this one.
        if (w.handle.IsDisposed()) continue;
        w.handle.Dispose();
        RunAs(w.origin, w.run);
    }
}

// Scopes nest: each puts back the scheduler it found, so they must end in reverse order.
ScopedScheduler::ScopedScheduler(FrameScheduler& scheduler) : previous(current) { current = &scheduler; }
ScopedScheduler::~ScopedScheduler() { current = previous; }

}  // namespace rx
