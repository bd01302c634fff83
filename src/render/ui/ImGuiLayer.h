#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "render/ui/ImGuiRenderer.h"

struct ImFont;
struct ImDrawList;

namespace render {

/// Dear ImGui as the window's 2D painter, with our own small glue: the game's UI takes no
/// ImGui input (clicks and fingers go through the game's input layer; ImGui 1.86 knows nothing
/// of touch; only the live tuning panel is fed while it is open, render/tuning/ImGuiInput),
/// libimgui's OpenGL 3 backend makes the font texture, our ImGuiRenderer draws the frame's
/// lists (without reading GL state back, which stalls a browser), and the UI font (DejaVu Sans
/// Bold, else ImGui's own) is rasterised at sizes fitted to the window's framebuffer pixels.
class ImGuiLayer {
public:
    /// Needs the window's GL context current.
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Starts a frame for a window of `size` pixels drawn into `framebufferSize` pixels,
    /// `dt` seconds after the last; the fonts are made again when `uiScale` or the pixel ratio
    /// changed noticeably.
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
    /// Rasterises the fonts at `fontScale` framebuffer pixels per reference pixel.
    void BuildFonts(float fontScale);

    static constexpr std::size_t fontCount = 3;
    std::array<ImFont*, fontCount> fonts{};
    /// Made after the backend, gone before it.
    std::optional<ImGuiRenderer> renderer;
    float builtScale = 0.f;
    /// Framebuffer pixels per window pixel in the current frame.
    float pixelRatio = 1.f;
};

}  // namespace render
