/*
 * Shifts values to a later frame by handing each one to the frame scheduler as its own piece of
 * work. Both operators share DelayWith and differ only in how they schedule.
 */
#pragma once

#include "rx/FrameScheduler.h"

namespace rx {

namespace detail {
// Delivers each value through `schedule`; disposing the chain drops what is still pending.
template <class T, class Schedule>
Observable<T> DelayWith(Observable<T> source, Schedule schedule) {
    return Observable<T>([source, schedule](Observer<T> downstream) {
        auto self = Subscription::Create();
        // `self` must exist before this call, because a source such as Return delivers while being
        // subscribed.
        self.Add(source.Subscribe([self, schedule, downstream](const T& value) {
            if (self.IsDisposed()) return;
            // Each pending delivery becomes a child of `self`, so disposing the chain cancels it.
            self.Add(schedule([self, value, downstream] {
                if (!self.IsDisposed()) downstream(value);
            }));
        }));
        return self;
    });
}
}  // namespace detail

template <class T>
Observable<T> Observable<T>::Delay(double seconds) const {
    return detail::DelayWith(*this, [seconds](std::function<void()> work) {
        auto& clock = FrameScheduler::Current();
        return clock.ScheduleAt(clock.Time() + seconds, std::move(work));
    });
}

template <class T>
Observable<T> Observable<T>::DelayFrame(int frames) const {
    return detail::DelayWith(*this, [frames](std::function<void()> work) {
        return FrameScheduler::Current().ScheduleAfterFrames(frames, std::move(work));
    });
}

}  // namespace rx
