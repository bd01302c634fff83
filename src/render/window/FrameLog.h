#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace render {

/// One line per shown frame, for the window benchmark: the frame-clock time after the
/// frame's step, then the milliseconds of the game's step, of the draw submission (scene
/// and UI calls up to the swap) and of the swap (where a software rasteriser finishes
/// the picture), and of the whole frame, then the sound's sample frames mixed when the step
/// ended (the output position where that step's cues begin). Written to the file named by
/// HOLE_FRAME_LOG.
class FrameLog {
public:
    /// Opens the file HOLE_FRAME_LOG names; without it the log is off and Add does nothing.
    FrameLog();

    /// True when frames are written.
    bool IsOn() const { return out.is_open(); }
    /// Appends one frame.
    void Add(double clockTime, double stepSeconds, double drawSeconds, double swapSeconds, double frameSeconds, std::int64_t framesMixed);

private:
    std::ofstream out;
};

}  // namespace render
