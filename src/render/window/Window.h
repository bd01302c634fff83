#pragma once

#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace render {

/// The SDL window with its OpenGL 3.3 core context, made current on this thread.
class Window {
public:
    /// Opens a resizable window of `width` × `height` (or fullscreen on the desktop's
    /// display mode); throws std::runtime_error naming what failed.
    Window(const std::string& title, int width, int height, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Whether SDL's video starts on a display named by $DISPLAY or $WAYLAND_DISPLAY.
    static bool DisplayAvailable();

    /// Waits for the display's refresh on every swap, or not.
    void SetVsync(bool on);
    /// Size in window pixels, the unit of mouse and touch positions and of the UI.
    glm::vec2 Size() const;
    /// Size of the drawable in framebuffer pixels (larger than Size on high-density screens).
    glm::ivec2 FramebufferSize() const;
    /// Whether the window is minimised (nothing of it is seen).
    bool IsMinimised() const;
    /// Shows the frame drawn into the back buffer.
    void Swap();

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace render
