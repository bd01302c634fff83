#pragma once

#include <vector>

struct ImDrawList;

namespace engine {
class FloatingText;
}

namespace render {

class CameraView;
class TextPainter;

/// Draws the floating texts where their objects are in the world, projected to the screen,
/// sized by their world height at that distance, popping in and fading out with age.
struct FloatingTextRenderer {
    /// Draws `texts` as `camera` sees them.
    static void Draw(ImDrawList& list, const std::vector<const engine::FloatingText*>& texts, const CameraView& camera,
                     const TextPainter& painter);
};

}  // namespace render
