/*
 * Formats the recent frame figures as one line and draws it over a rounded box whose measurements
 * follow from the text size.
 */
#include "render/window/StatsOverlay.h"

#include <algorithm>
#include <cstdio>

#include <imgui.h>

#include "render/window/FrameStats.h"
#include "render/ui/ScreenLayout.h"
#include "render/ui/TextPainter.h"

namespace render {

void StatsOverlay::Draw(ImDrawList& list, const FrameStats& stats, const ScreenLayout& layout, const TextPainter& text) {
    char line[96];
    std::snprintf(line, sizeof line, "%.0f fps   %.1f ms   drawing %.0f%%", stats.RecentFps(), stats.RecentFrameMilliseconds(),
                  100 * stats.RecentDrawShare());
    // Text scales with the layout but stays at least 14 pixels high. At 20 pixels the padding is
    // 10 and the box 40 high.
    const float pixels = std::max(14.f, layout.Pixels(34));
    const float pad = pixels * 0.5f;
    const float width = text.Measure(line, pixels).x + 2 * pad;
    const engine::ScreenRect& safe = layout.SafeArea();
    const engine::ScreenRect box{safe.x + pad, safe.y + pad, width, pixels + 2 * pad};
    list.AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.x + box.width, box.y + box.height), IM_COL32(15, 20, 45, 170), pixels * 0.4f);
    text.Draw(list, line, box, TextStyle{pixels, {0.85f, 1.f, 0.85f}});
}

}  // namespace render
