#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

union SDL_Event;

namespace render {

/// A press, drag or release of the mouse's left button or of a finger on a touch screen,
/// in window pixels from the top-left corner, y downwards.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    enum class Source { Mouse, Touch };

    Kind kind = Kind::Down;
    Source source = Source::Mouse;
    /// The touch screen's finger id; 0 for the mouse.
    std::int64_t id = 0;
    glm::vec2 position{0.f};

    /// The pointer event in `event` for a window of `windowSize` pixels: the left mouse
    /// button and mouse motion (not the mouse events SDL makes up from touches), and the
    /// touch screen's fingers (whose positions SDL gives as fractions of the window).
    /// Nothing for any other event.
    static std::optional<PointerEvent> FromSdl(const SDL_Event& event, glm::vec2 windowSize);
};

}  // namespace render
