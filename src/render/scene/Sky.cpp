/*
 * Paints the sky gradient behind the meshes, limited to the screen area that looks above the
 * horizon. The constructor sets up a vertex layout of bare 2D positions. Each Draw inverts the
 * camera's view-projection, has AboveHorizon clip the screen square to a convex polygon, uploads
 * that polygon and draws it as a fan. It must run after the meshes, because it relies on their
 * depth to keep the sky off them.
 */
#include "render/scene/Sky.h"

#include "render/gl/Gl.h"
#include "render/scene/CameraView.h"
#include "render/scene/LightingUniforms.h"
#include "render/scene/Palette.h"
#include "render/scene/ShaderSources.h"

namespace render {

Sky::Sky() {
    program = std::make_unique<ShaderProgram>("sky", ShaderSources::SkyVertex, ShaderSources::SkyFragment);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    // The attribute records the buffer bound at this moment, so the buffer has to be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
}

Sky::~Sky() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

glm::vec3 Sky::ClearColour() { return Palette::Horizon; }

std::vector<glm::vec2> Sky::AboveHorizon(const glm::mat4& inverseViewProjection, glm::vec3 eye) {
    // The height of a pixel's view ray (its far point times w, less the eye times that w)
    // is linear across the screen: clip the screen's square to where it is positive.
    auto height = [&](glm::vec2 ndc) {
        const glm::vec4 far = inverseViewProjection * glm::vec4(ndc, 1.f, 1.f);
        // Comparing before the divide by w keeps the value linear in ndc, which the edge
        // interpolation below depends on.
        return far.y - eye.y * far.w;
    };
    const glm::vec2 square[] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    std::vector<glm::vec2> region;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = square[i], b = square[(i + 1) % 4];
        const float ha = height(a), hb = height(b);
        if (ha > 0.f) region.push_back(a);
        // The signs differ here, so ha - hb cannot be zero; ha = 3 and hb = -1 put the crossing at
        // 0.75 of the way from a to b.
        if ((ha > 0.f) != (hb > 0.f)) region.push_back(a + (b - a) * (ha / (ha - hb)));
    }
    if (region.size() < 3) region.clear();
    return region;
}

void Sky::Draw(const CameraView& camera) {
    const glm::mat4 inverseViewProjection = glm::inverse(camera.ViewProjection());
    const std::vector<glm::vec2> region = AboveHorizon(inverseViewProjection, camera.Position());
    if (region.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // The sky lies on the far plane, equal to the cleared depth, so a strict less-than test would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    program->Use();
    program->Set("uInverseViewProjection", inverseViewProjection);
    program->Set("uCameraPos", camera.Position());
    program->Set("uZenith", LightingUniforms::Linear(Palette::Zenith));
    program->Set("uHorizon", LightingUniforms::Linear(Palette::Horizon));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(region.size() * sizeof(glm::vec2)), region.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(region.size()));
    // Depth writes go back on because the mask also governs later depth clears.
    glDepthMask(GL_TRUE);
}

}  // namespace render
