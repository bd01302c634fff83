#pragma once

#include "engine/scene/World.h"

namespace engine {

/// The frame clock, as components read it.
struct Time {
    /// Length of the current frame in seconds.
    static float DeltaTime() { return World::Current().Scheduler().DeltaTime(); }
    /// Seconds of frame clock.
    static double Now() { return World::Current().Scheduler().Time(); }
    static long FrameCount() { return static_cast<long>(World::Current().Scheduler().FrameCount()); }
};

}  // namespace engine
