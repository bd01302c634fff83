/*
 * Turns Dear ImGui's draw lists into OpenGL calls. The constructor builds the program, a vertex
 * array and two buffers, and Draw refills those buffers for each list in turn, so a list's
 * geometry lives only until the next upload. Within a list, a command supplies a scissor
 * rectangle, a texture and a range of indices, and the commands are drawn in list order because
 * later ones blend over earlier ones.
 */
#include "render/ui/ImGuiRenderer.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

#include "render/gl/Gl.h"

namespace render {

namespace {

constexpr const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* fragmentSource = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColour;
out vec4 outColour;
void main() { outColour = vColour * texture(uTexture, vUv); }
)";

// The vertex attributes from the `first` vertex of the bound buffer on (a list of more
// vertices than 16-bit indices reach is drawn in parts, each from its own first vertex).
void PointAt(unsigned first) {
    // With a buffer bound, GL reads this pointer as a byte offset into it: for 20-byte vertices,
    // `first` = 100 and a field at byte 8 give 2008.
    const auto at = [first](std::size_t field) { return reinterpret_cast<const void*>(first * sizeof(ImDrawVert) + field); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
    // The colour is four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
}

}  // namespace

ImGuiRenderer::ImGuiRenderer() : program("imgui", vertexSource, fragmentSource) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // The vertex array records this binding, so it must be made while the array is bound and must
    // not be undone before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAt(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Copying is deleted in the class, so these names have one owner and are freed once.
ImGuiRenderer::~ImGuiRenderer() {
    glDeleteBuffers(1, &indices);
    glDeleteBuffers(1, &vertices);
    glDeleteVertexArrays(1, &vertexArray);
}

void ImGuiRenderer::Draw(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // An empty window would make the projection divide by zero. Returning here also leaves the GL
    // state untouched.
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.3 over 1
    // gives 0.3 + 1 × 0.7 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Window pixels, y down, onto clip space.
    const float left = data.DisplayPos.x, right = left + data.DisplaySize.x;
    const float top = data.DisplayPos.y, bottom = top + data.DisplaySize.y;
    // Values are listed column by column. With top 0 and bottom 720, y = 0 maps to 1 and y = 720
    // to -1, which turns the picture upright.
    const glm::mat4 projection(2.f / (right - left), 0.f, 0.f, 0.f, 0.f, 2.f / (top - bottom), 0.f, 0.f, 0.f, 0.f, -1.f, 0.f,
                               (right + left) / (left - right), (top + bottom) / (bottom - top), 0.f, 1.f);
    program.Use();
    program.Set("uTexture", 0);
    program.Set("uProjection", projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    // The vertex array does not hold this binding, yet both the uploads and PointAt act on it.
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    const ImVec2 scale = data.FramebufferScale, origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        unsigned first = 0;
        // The previous list may have left the attributes at a later vertex, so each list starts
        // again from 0.
        PointAt(first);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // The game's lists carry no callbacks.
            if (command.UserCallback) continue;
            const ImVec2 low((command.ClipRect.x - origin.x) * scale.x, (command.ClipRect.y - origin.y) * scale.y);
            const ImVec2 high((command.ClipRect.z - origin.x) * scale.x, (command.ClipRect.w - origin.y) * scale.y);
            // Besides having nothing to show, a negative width or height would be a GL error in
            // glScissor.
            if (high.x <= low.x || high.y <= low.y) continue;
            // GL measures the scissor from the bottom edge: in a framebuffer 720 high, a clip from
            // y 100 to 300 starts at 720 - 300 = 420 and is 200 high.
            glScissor(static_cast<int>(low.x), static_cast<int>(static_cast<float>(height) - high.y), static_cast<int>(high.x - low.x),
                      static_cast<int>(high.y - low.y));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
            // Indices count from the command's own first vertex, so the attributes move whenever
            // that vertex changes.
            if (command.VtxOffset != first) PointAt(first = command.VtxOffset);
            // IdxOffset counts indices while GL wants bytes, hence the multiplication; the index
            // type follows the size ImDrawIdx was built with.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(command.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace render
