#pragma once

#include <glm/glm.hpp>

namespace engine {

/// A finger on the screen as the touch events report it. Positions are screen
/// pixels from the top-left corner, y downwards.
struct Finger {
    /// The id the feeder pressed it with; unique among the fingers held at once.
    int id = 0;
    /// Where it went down.
    glm::vec2 startScreenPosition{0.f};
    /// Where it is in this frame (for FingerUp: where it left the screen).
    glm::vec2 screenPosition{0.f};
    /// Where it was in the previous frame's input step (at its first frame: where it went down).
    glm::vec2 lastScreenPosition{0.f};
    /// Seconds of frame clock since the frame it went down in (0 in that frame).
    float age = 0.f;

    /// Its movement since it went down, in pixels.
    glm::vec2 ScreenDelta() const { return screenPosition - startScreenPosition; }
};

}  // namespace engine
