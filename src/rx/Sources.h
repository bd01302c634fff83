#pragma once

#include "rx/FrameScheduler.h"
#include "rx/Observable.h"

namespace rx {

/// An empty value in the update step of every frame, from the current frame on
/// when subscribed before its update step, else from the next.
Observable<Unit> EveryUpdate();

/// An empty value before every fixed physics step.
Observable<Unit> EveryPhysicsStep();

/// One value (the tick number 0) `dueSeconds` from now, then the chain ends.
Observable<long> Timer(double dueSeconds);

/// Ticks 0, 1, 2, … : the first `dueSeconds` from now, then every `periodSeconds`,
/// each due time being the previous one plus the period (no drift). After a long
/// frame it ticks once for every period that has passed.
Observable<long> Timer(double dueSeconds, double periodSeconds);

/// Ticks every `periodSeconds`, the first one period from now.
Observable<long> Interval(double periodSeconds);

/// `source` with each subscriber run as `callback` of whoever subscribed (the component
/// whose callback subscribes): an error a subscriber throws goes to the frame clock's error
/// reporter, and the other subscribers still receive the value.
template <class T>
Observable<T> AsCallbacks(Observable<T> source, const char* callback) {
    return Observable<T>([source, callback](Observer<T> observer) {
        FrameScheduler* scheduler = FrameScheduler::CurrentOrNull();
        if (!scheduler) return source.Subscribe(std::move(observer));
        const FrameScheduler::Origin as{scheduler->CurrentOrigin().owner, callback};
        return source.Subscribe([scheduler, as, observer = std::move(observer)](const T& value) {
            scheduler->RunAs(as, [&] { observer(value); });
        });
    });
}

}  // namespace rx
