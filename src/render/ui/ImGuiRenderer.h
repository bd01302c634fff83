#pragma once

#include "render/gl/ShaderProgram.h"

struct ImDrawData;

namespace render {

/// Draws a Dear ImGui frame into the current framebuffer, blended over what is there. Unlike
/// libimgui's OpenGL 3 backend it reads no GL state back to restore it: in a browser each such
/// query waits for the GPU to finish the frame so far, which kept the page from working on the
/// next frame meanwhile. It leaves the state the scene's drawing leaves (blending, culling,
/// stencil and scissor off, depth testing on, nothing bound). Needs the GL context current.
class ImGuiRenderer {
public:
    ImGuiRenderer();
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    /// Draws `data`, its textures being GL texture names (the font atlas's among them).
    void Draw(const ImDrawData& data);

private:
    ShaderProgram program;
    unsigned vertexArray = 0;
    unsigned vertices = 0;
    unsigned indices = 0;
};

}  // namespace render
