#pragma once

#include <glm/glm.hpp>

#include <SDL_scancode.h>

namespace render {

/// The steering keys held now, by position on the keyboard (arrows, and W A S D where
/// they sit on a US layout), as joystick axes.
class KeyboardAxes {
public:
    /// Notes `key` going down or up; returns whether it is a steering key.
    bool Handle(SDL_Scancode key, bool down);
    /// Lets go of every key (the window lost focus and will not see their releases).
    void ReleaseAll() { held = 0; }
    /// Right minus left and up minus down, each −1, 0 or 1.
    glm::vec2 Axes() const;
    /// Whether any steering key is held.
    bool AnyHeld() const { return held != 0; }

private:
    enum Direction : unsigned { Left = 1, Right = 2, Up = 4, Down = 8 };
    static unsigned DirectionOf(SDL_Scancode key);
    /// Direction bits per key family (arrows, letters), so that one family's release keeps the other's press.
    unsigned held = 0;
};

}  // namespace render
