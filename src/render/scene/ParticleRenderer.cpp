/*
 * Turns living particles into six vertices each on the CPU, streams them into one buffer and draws
 * them in a single call. The constructor records the vertex layout once, and Draw refills the same
 * buffer each time, so the layout stays valid. Draw expects the opaque scene's depth to be in the
 * framebuffer already, since particles are tested against it.
 */
#include "render/scene/ParticleRenderer.h"

#include <algorithm>

#include "engine/effects/ParticleEffect.h"
#include "render/scene/CameraView.h"
#include "render/gl/Gl.h"
#include "render/scene/ShaderSources.h"

namespace render {

ParticleRenderer::ParticleRenderer() {
    program = std::make_unique<ShaderProgram>("particles", ShaderSources::ParticleVertex, ShaderSources::ParticleFragment);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The attribute numbers must match the layout locations in ShaderSources::ParticleVertex, and
    // the offsets follow Corner. Each pointer call captures the buffer bound at that moment, so
    // the buffer has to be bound first.
    const auto stride = static_cast<GLsizei>(sizeof(Corner));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, center)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, size)));
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void ParticleRenderer::Draw(const std::vector<const engine::ParticleEffect*>& effects, const CameraView& camera) {
    // Two triangles a particle, corners -0.5..0.5.
    static constexpr float quad[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    corners.clear();
    for (const auto* effect : effects) {
        // The floor keeps the division below finite when an effect has a lifetime of zero.
        const float lifetime = std::max(effect->lifetime, 1e-3f);
        for (const auto& particle : effect->Particles()) {
            const float life = std::clamp(particle.age / lifetime, 0.f, 1.f);
            // Fading starts slowly and ends fast: at half its life a particle has alpha 0.75 and
            // 0.8 of its size, at the end alpha 0 and 0.6 of its size.
            const float alpha = 1.f - life * life;
            const float size = effect->size * (1.f - 0.4f * life);
            for (const auto& q : quad)
                corners.push_back(Corner{{particle.position.x, particle.position.y, particle.position.z},
                                         {q[0], q[1]},
                                         {effect->color.x, effect->color.y, effect->color.z, alpha},
                                         size});
        }
    }
    if (corners.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Without depth writes, a near particle's transparent rim cannot hide the particles behind it
    // that are drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program->Use();
    program->Set("uView", camera.View());
    program->Set("uProjection", camera.Projection());
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)), corners.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace render
