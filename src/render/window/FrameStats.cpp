/*
 * Adds each frame to a running total and to a short span that is published once it is long enough.
 */
#include "render/window/FrameStats.h"

#include <cstdio>

namespace render {

namespace {
constexpr double recentSpanSeconds = 0.5;
}  // namespace

void FrameStats::Add(double frameSeconds, double drawSeconds) {
    for (Span* span : {&total, &current}) {
        ++span->frames;
        span->seconds += frameSeconds;
        span->drawSeconds += drawSeconds;
    }
    if (current.seconds >= recentSpanSeconds) {
        // Published whole, so readers never see a half-filled span: at 30 ms a frame it takes 17
        // frames, 0.51 s.
        recent = current;
        current = Span{};
    }
}

std::string FrameStats::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames %ld, %.1f fps, %.2f ms a frame, drawing %.0f %% of the frame time", total.frames,
                  total.Fps(), total.FrameMilliseconds(), 100 * total.DrawShare());
    return line;
}

}  // namespace render
