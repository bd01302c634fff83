#include "rx/FrameScheduler.h"

#include <algorithm>
#include <cassert>

namespace rx {

namespace {
FrameScheduler* current = nullptr;
}

FrameScheduler::FrameScheduler()
    : everyUpdate(std::make_shared<ObserverList<Unit>>()),
      everyPhysicsStep(std::make_shared<ObserverList<Unit>>()) {}

FrameScheduler& FrameScheduler::Current() {
    assert(current && "no frame scheduler is running");
    return *current;
}

void FrameScheduler::SetCurrent(FrameScheduler* scheduler) { current = scheduler; }

Subscription FrameScheduler::ScheduleAt(double dueTime, std::function<void()> work) {
    auto handle = Subscription::Create();
    timed.push_back(Work{dueTime, 0, nextSequence++, std::move(work), handle});
    return handle;
}

Subscription FrameScheduler::ScheduleAfterFrames(int frames, std::function<void()> work) {
    auto handle = Subscription::Create();
    framed.push_back(Work{0, frame + std::max(frames, 0), nextSequence++, std::move(work), handle});
    return handle;
}

Subscription FrameScheduler::OnEveryUpdate(std::function<void()> work) {
    return everyUpdate->Add([work = std::move(work)](const Unit&) { work(); });
}

Subscription FrameScheduler::OnEveryPhysicsStep(std::function<void()> work) {
    return everyPhysicsStep->Add([work = std::move(work)](const Unit&) { work(); });
}

void FrameScheduler::BeginFrame(float dt) {
    ++frame;
    deltaTime = dt;
    time += dt;
}

void FrameScheduler::RunPhysicsStep() { everyPhysicsStep->Deliver(Unit{}); }

void FrameScheduler::RunUpdate() {
    everyUpdate->Deliver(Unit{});
    RunDue(timed, true);
    RunDue(framed, false);
}

void FrameScheduler::RunDue(std::vector<Work>& queue, bool byTime) {
    // Only work that existed when this step began may run now; what it schedules waits.
    const std::uint64_t horizon = nextSequence;
    std::vector<Work> due;
    std::erase_if(queue, [&](Work& w) {
        if (w.handle.IsDisposed()) return true;
        const bool isDue = w.sequence < horizon && (byTime ? w.due <= time : w.dueFrame <= frame);
        if (isDue) due.push_back(std::move(w));
        return isDue;
    });
    std::stable_sort(due.begin(), due.end(), [](const Work& a, const Work& b) {
        if (a.due != b.due) return a.due < b.due;
        return a.sequence < b.sequence;
    });
    for (auto& w : due) {
        if (w.handle.IsDisposed()) continue;
        w.handle.Dispose();
        w.run();
    }
}

ScopedScheduler::ScopedScheduler(FrameScheduler& scheduler) : previous(current) { current = &scheduler; }
ScopedScheduler::~ScopedScheduler() { current = previous; }

}  // namespace rx
