#pragma once

union SDL_Event;

namespace render {

/// Hands SDL's mouse, wheel, key and text events to Dear ImGui, for the window's own ImGui
/// panels (the game's UI takes no ImGui input). Returns true when ImGui wants the event: the
/// pointer is over a panel or a text box has the keyboard, so the game must not see it.
bool FeedImGui(const SDL_Event& event);

}  // namespace render
