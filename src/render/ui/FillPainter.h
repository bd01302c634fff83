#pragma once

#include "engine/ui/RectLayout.h"

struct ImDrawList;

namespace engine {
class FillImage;
}

namespace render {

/// Draws a FillImage: a rounded track in its background colour, and the filled part in
/// its fill colour growing the image's way (a pie for radial), with a soft shine.
struct FillPainter {
    /// Draws `fill` over `rect` at opacity `alpha` (multiplied by the image's own).
    static void Draw(ImDrawList& list, const engine::FillImage& fill, const engine::ScreenRect& rect, float alpha);
};

}  // namespace render
