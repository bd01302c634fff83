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

}  // namespace rx
