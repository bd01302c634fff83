/*
 * Thins out a stream by the frame clock: one operator waits for a pause, the other delivers at
 * once and then blocks for a while.
 */
#pragma once

#include "rx/FrameScheduler.h"

namespace rx {

// Each value cancels the one still waiting. With 0.5 seconds, values at 0 and 0.3 deliver only the
// second, at 0.8.
template <class T>
Observable<T> Observable<T>::Throttle(double seconds) const {
    auto source = *this;
    return Observable<T>([source, seconds](Observer<T> downstream) {
        auto self = Subscription::Create();
        auto pending = std::make_shared<Subscription>();
        self.OnDispose([pending] { pending->Dispose(); });
        self.Add(source.Subscribe([self, pending, seconds, downstream](const T& value) {
            if (self.IsDisposed()) return;
            pending->Dispose();
            auto& clock = FrameScheduler::Current();
            *pending = clock.ScheduleAt(clock.Time() + seconds, [self, value, downstream] {
                if (!self.IsDisposed()) downstream(value);
            });
        }));
        return self;
    });
}

// Dropped values do not extend the window. With 0.5 seconds, a value at 0 passes, 0.3 is dropped
// and 0.5 passes again.
template <class T>
Observable<T> Observable<T>::ThrottleFirst(double seconds) const {
    auto source = *this;
    return Observable<T>([source, seconds](Observer<T> downstream) {
        struct Window {
            bool open = false;
            double end = 0;
        };
        auto window = std::make_shared<Window>();
        return source.Subscribe([window, seconds, downstream](const T& value) {
            const double now = FrameScheduler::Current().Time();
            if (window->open && now < window->end) return;
            window->open = true;
            window->end = now + seconds;
            downstream(value);
        });
    });
}

}  // namespace rx
