#pragma once

#include "engine/ui/RectLayout.h"

struct ImDrawList;

namespace engine {
class UiImage;
}

namespace render {

/// Draws a UiImage: its sprite's shape in its colour, the largest square that fits the
/// rectangle, centred, with a darker rim so that light icons stand out.
struct ImagePainter {
    /// Draws `image` over `rect` at opacity `alpha` (multiplied by the image's own).
    static void Draw(ImDrawList& list, const engine::UiImage& image, const engine::ScreenRect& rect, float alpha);
};

}  // namespace render
