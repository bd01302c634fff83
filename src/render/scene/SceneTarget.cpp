/*
 * Owns an offscreen framebuffer whose colour and depth-stencil renderbuffers are rebuilt together
 * when the wanted size changes. Bind comes before drawing and leaves the viewport to the caller;
 * Present then stretches the size kept by that Bind over the window.
 */
#include "render/scene/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "render/gl/Gl.h"

namespace render {

SceneTarget::~SceneTarget() { Release(); }

glm::ivec2 SceneTarget::SceneSize(glm::ivec2 framebuffer, float scale) {
    const float s = std::clamp(scale, 0.f, 1.f);
    // Rounds to the nearest pixel: 1001 at 0.5 gives 501. The inner max keeps the upper bound from
    // dropping below 1 when a side is 0.
    const auto side = [s](int pixels) { return std::clamp(static_cast<int>(std::lround(static_cast<float>(pixels) * s)), 1, std::max(1, pixels)); };
    return {side(framebuffer.x), side(framebuffer.y)};
}

void SceneTarget::Bind(glm::ivec2 wanted) {
    // The id test forces a build on first use, even for a size equal to the initial 0 × 0.
    if (wanted != size || framebufferId == 0) {
        Release();
        size = wanted;
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &framebufferId);
        glBindFramebuffer(GL_FRAMEBUFFER, framebufferId);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferId);
}

void SceneTarget::Present(glm::ivec2 framebuffer) const {
    // A scissor left on would clip the blit.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebufferId);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour alone is copied, as GL rejects linear filtering for depth or stencil blits.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, framebuffer.x, framebuffer.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
}

void SceneTarget::Release() {
    if (framebufferId) glDeleteFramebuffers(1, &framebufferId);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    // Zeroed ids make a repeated call do nothing.
    framebufferId = colour = depthStencil = 0;
}

}  // namespace render
