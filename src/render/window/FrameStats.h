#pragma once

#include <string>

namespace render {

/// Frame times of the window, measured by wall clock: frames per second, the time of a
/// frame, and the share of it spent drawing (scene, UI and the buffer swap), both for
/// the last half second (the F3 overlay) and for the whole run (HOLE_FRAME_STATS=1).
class FrameStats {
public:
    /// Adds a frame that took `frameSeconds`, `drawSeconds` of them drawing.
    void Add(double frameSeconds, double drawSeconds);

    /// Frames per second over the last completed half second (0 before the first).
    double RecentFps() const { return recent.Fps(); }
    /// Mean frame time over that half second.
    double RecentFrameMilliseconds() const { return recent.FrameMilliseconds(); }
    /// Share 0..1 of that half second spent drawing.
    double RecentDrawShare() const { return recent.DrawShare(); }

    /// One line over the whole run: frames, frames per second, mean frame time, drawing share.
    std::string Summary() const;

private:
    struct Span {
        long frames = 0;
        double seconds = 0;
        double drawSeconds = 0;
        double Fps() const { return seconds > 0 ? frames / seconds : 0; }
        double FrameMilliseconds() const { return frames > 0 ? 1000 * seconds / frames : 0; }
        double DrawShare() const { return seconds > 0 ? drawSeconds / seconds : 0; }
    };
    Span total;
    Span current;
    Span recent;
};

}  // namespace render
