#pragma once

#include <array>
#include <functional>

#include <glm/glm.hpp>

union SDL_Event;

namespace render {

/// Hands SDL's mouse, wheel, key and text events to Dear ImGui, for the window's own ImGui
/// panels (the game's UI takes no ImGui input). ImGui 1.86 reads the buttons as they stand at
/// each frame, so a press and its release that arrive between two frames (a quick tap) would be
/// lost: such a release is held back until ImGui has seen the press for a frame.
class ImGuiInput {
public:
    /// Takes one event; true when ImGui wants it (the pointer is over a panel or a text box has
    /// the keyboard), so the game must not see it. `overPanel` tells whether a window point is on
    /// a panel as last drawn (ImGui's own answer lags a frame behind the pointer).
    bool Feed(const SDL_Event& event, const std::function<bool(glm::vec2)>& overPanel);
    /// Before each ImGui frame: lets go of the buttons whose release was held back.
    void BeginFrame();

private:
    struct Button {
        bool pressedSinceFrame = false;
        bool releaseHeld = false;
    };
    std::array<Button, 3> buttons;
};

}  // namespace render
