#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/RectLayout.h"
#include "render/input/PointerEvent.h"

struct ImDrawList;

namespace render {

class ScreenLayout;

/// The round pause button in the top-left corner of the safe area, for screens without a
/// keyboard: a press on it belongs to it (it never becomes a finger of the game), and its
/// release over it asks for the pause menu, as Escape does. With the tuning face it stands
/// just right of the pause button and opens the live tuning panel, as F2 does (--tune only).
class PauseButton {
public:
    enum class Face { Pause, Tuning };
    explicit PauseButton(Face face = Face::Pause);

    /// Where the button is on `layout`'s window.
    engine::ScreenRect Rect(const ScreenLayout& layout) const;
    /// Whether `point` (window pixels) is on it.
    bool IsOver(glm::vec2 point, const ScreenLayout& layout) const;
    /// Takes a pointer event: true when the event was the button's (a press on it, the same
    /// pointer's moves and release); `tapped` is set when that release chose it.
    bool Handle(const PointerEvent& event, const ScreenLayout& layout, bool& tapped);
    /// Lets go of the pointer holding it, without a tap.
    void Release() { holder.reset(); }
    /// Whether a pointer holds it down.
    bool IsHeld() const { return holder.has_value(); }
    /// Draws it, pressed while held, lit when `mouse` is over it.
    void Draw(ImDrawList& list, const ScreenLayout& layout, glm::vec2 mouse) const;

private:
    struct Holder {
        PointerEvent::Source source;
        std::int64_t id;
    };
    Face look;
    engine::RectLayout layout;
    std::optional<Holder> holder;
};

}  // namespace render
