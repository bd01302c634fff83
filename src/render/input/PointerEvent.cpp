/*
 * Translates SDL's mouse and finger events into one form, with both kinds of position in window
 * coordinates.
 */
#include "render/input/PointerEvent.h"

#include <SDL.h>

namespace render {

std::optional<PointerEvent> PointerEvent::FromSdl(const SDL_Event& event, glm::vec2 windowSize) {
    using Kind = PointerEvent::Kind;
    using Source = PointerEvent::Source;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can report a touch a second time as a mouse event; letting it through would make
            // one touch act as two pointers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, Source::Mouse, 0,
                                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}};
        case SDL_MOUSEMOTION:
            // Motion passes with no button held too; InputRouter ignores moves of a pointer that
            // is not down.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return PointerEvent{Kind::Move, Source::Mouse, 0,
                                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down : event.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
            // In a window of 800 by 600, a finger at (0.5, 0.25) lands on (400, 150).
            return PointerEvent{kind, Source::Touch, static_cast<std::int64_t>(event.tfinger.fingerId),
                                glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize};
        }
        default: return std::nullopt;
    }
}

}  // namespace render
