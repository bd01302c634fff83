#pragma once

#include <array>

#include <glm/glm.hpp>

struct ImFont;
struct ImDrawList;

namespace render {

/// Dear ImGui as the window's 2D painter, with our own small glue: the game's UI takes no
/// ImGui input (clicks and fingers go through the game's input layer; ImGui 1.86 knows nothing
/// of touch; only the live tuning panel is fed while it is open, render/tuning/ImGuiInput), the frame's draw lists go out through libimgui's OpenGL 3 backend, and the
/// UI font (DejaVu Sans Bold, else ImGui's own) is rasterised at sizes fitted to the window.
class ImGuiLayer {
public:
    /// Needs the window's GL context current.
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Starts a frame for a window of `size` pixels drawn into `framebufferSize` pixels,
    /// `dt` seconds after the last; the fonts are made again when `uiScale` changed noticeably.
    void BeginFrame(glm::vec2 size, glm::ivec2 framebufferSize, float dt, float uiScale);
    /// Draws the frame's lists into the current framebuffer.
    void EndFrame();

    /// Drawn under everything else of ImGui: the game's UI.
    ImDrawList& Background() const;
    /// Drawn over everything: the pause menu and the overlay.
    ImDrawList& Foreground() const;
    /// The font that draws text `pixels` tall most crisply.
    ImFont* FontFor(float pixels) const;

private:
    void BuildFonts(float uiScale);

    static constexpr std::size_t fontCount = 3;
    std::array<ImFont*, fontCount> fonts{};
    float builtScale = 0.f;
};

}  // namespace render
