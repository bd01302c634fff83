/*
 * Opens an SDL window with an OpenGL context and holds both for the object's life. The constructor
 * starts SDL's video, then makes the window, then the context, and the destructor gives them back
 * in reverse. A step that fails throws with SDL's own error text. The other members ask SDL about
 * the window handle, so they rely on a constructor that finished.
 */
#include "render/window/Window.h"

#include <cstdlib>
#include <stdexcept>

#include <SDL.h>

#include "render/window/FrameHeap.h"
#include "render/window/RasteriserAffinity.h"

namespace render {

namespace {

#ifndef __EMSCRIPTEN__
// A variable set to nothing counts as unset: DISPLAY="" gives false, DISPLAY=":0" gives true.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
#endif

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

bool Window::DisplayAvailable() {
#ifndef __EMSCRIPTEN__
    // A browser's page always has its canvas.
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
#endif
    // SDL counts the starts of a subsystem, so this trial start and its quit leave video running
    // if a window already uses it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

Window::Window(const std::string& title, int width, int height, bool fullscreen) {
    // Touches are fingers of their own; no mouse events are made up from them, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL video");
    FrameHeap::KeepFreedMemory();
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    // SDL reads these attributes when it makes the window and the context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // The high-DPI flag lets the drawable outgrow the window: on a screen of scale 2, 800 × 600
    // window pixels can have 1600 × 1200 framebuffer pixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // The destructor does not run for a constructor that throws, so each failure from here on
    // undoes the earlier steps itself.
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("cannot open a window with OpenGL");
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("cannot make an OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    // A software rasteriser starts its workers with the context.
    RasteriserAffinity::Apply();
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetVsync(bool on) {
#ifdef __EMSCRIPTEN__
    (void)on;  // the browser paces the frames with the display
#else
    SDL_GL_SetSwapInterval(on ? 1 : 0);
#endif
}

glm::vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

glm::ivec2 Window::FramebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

bool Window::IsMinimised() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace render
