#pragma once

struct ImDrawList;

namespace engine {
class SceneManager;
}

namespace render {

/// Draws every held FloatingJoystick of the loaded scenes where its finger went down: a
/// translucent base of the joystick's radius and a knob at its handle.
struct JoystickRenderer {
    /// Draws the held joysticks of `scenes`.
    static void Draw(ImDrawList& list, engine::SceneManager& scenes);
};

}  // namespace render
