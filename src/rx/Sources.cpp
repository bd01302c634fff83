/*
 * Builds the time-driven streams on the current FrameScheduler, which is looked up at
 * subscription, not when the observable is made. Frame and physics streams forward the scheduler's
 * callbacks, while timers keep one piece of scheduled work pending and queue the next after each
 * firing.
 */
#include "rx/Sources.h"

#include <cassert>

namespace rx {

Observable<Unit> EveryUpdate() {
    return Observable<Unit>([](Observer<Unit> observer) {
        return FrameScheduler::Current().OnEveryUpdate([observer] { observer(Unit{}); });
    });
}

Observable<Unit> EveryPhysicsStep() {
    return Observable<Unit>([](Observer<Unit> observer) {
        return FrameScheduler::Current().OnEveryPhysicsStep([observer] { observer(Unit{}); });
    });
}

Observable<long> Timer(double dueSeconds) {
    // The negative period marks a one-shot: Fire returns after its first tick without
    // rescheduling.
    return Timer(dueSeconds, -1).Take(1);
}

namespace {

struct PeriodicTicks : std::enable_shared_from_this<PeriodicTicks> {
    Subscription self;
    Subscription pending;
    Observer<long> observer;
    double due = 0;
    double period = 0;
    long tick = 0;

    // The scheduled work owns the ticking; the handle only reaches it weakly, so nothing
    // outlives the scheduler's queue.
    void ScheduleNext() {
        // This local hides the member `self`, the subscriber's handle; captured, it keeps the
        // ticks alive while queued.
        auto self = shared_from_this();
        pending = FrameScheduler::Current().ScheduleAt(due, [self] { self->Fire(); });
    }

    void Fire() {
        const double now = FrameScheduler::Current().Time();
        auto keepAlive = shared_from_this();
        // Catches up on missed periods: with due 1.0, period 0.5 and now 2.1 it ticks for 1.0, 1.5
        // and 2.0, then schedules 2.5.
        do {
            // Rechecked before each tick, since the observer may dispose the handle during
            // catch-up.
            if (self.IsDisposed()) return;
            observer(tick++);
            if (period < 0) return;
            due += period;
        } while (due <= now);
        if (!self.IsDisposed()) ScheduleNext();
    }
};

}  // namespace

Observable<long> Timer(double dueSeconds, double periodSeconds) {
    return Observable<long>([dueSeconds, periodSeconds](Observer<long> observer) {
        auto ticks = std::make_shared<PeriodicTicks>();
        ticks->self = Subscription::Create();
        ticks->observer = std::move(observer);
        ticks->due = FrameScheduler::Current().Time() + dueSeconds;
        ticks->period = periodSeconds;
        ticks->ScheduleNext();
        std::weak_ptr<PeriodicTicks> weak = ticks;
        ticks->self.OnDispose([weak] {
            if (auto running = weak.lock()) running->pending.Dispose();
        });
        return ticks->self;
    });
}

Observable<long> Interval(double periodSeconds) {
    assert(periodSeconds > 0);
    return Timer(periodSeconds, periodSeconds);
}

}  // namespace rx
