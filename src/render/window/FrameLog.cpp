/*
 * Writes frame timings as text lines to a file named by an environment variable, with the open
 * stream itself as the on/off switch.
 */
#include "render/window/FrameLog.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace render {

FrameLog::FrameLog() {
    const char* path = std::getenv("HOLE_FRAME_LOG");
    // An unset and an empty variable both leave the stream closed, so IsOn is false.
    if (!path || !*path) return;
    out.open(path);
    if (!out) {
        std::cerr << "hole: cannot write the frame log " << path << '\n';
        return;
    }
    out << "# time step_ms draw_ms swap_ms frame_ms audio_frames\n";
}

void FrameLog::Add(double clockTime, double stepSeconds, double drawSeconds, double swapSeconds, double frameSeconds, std::int64_t framesMixed) {
    if (!IsOn()) return;
    char line[160];
    // Times come in as seconds: 0.0166 is written as 16.600.
    std::snprintf(line, sizeof line, "%.4f %.3f %.3f %.3f %.3f %lld\n", clockTime, 1000 * stepSeconds, 1000 * drawSeconds,
                  1000 * swapSeconds, 1000 * frameSeconds, static_cast<long long>(framesMixed));
    out << line;
}

}  // namespace render
