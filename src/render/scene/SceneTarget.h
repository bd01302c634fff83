#pragma once

#include <glm/glm.hpp>

namespace render {

/// Where the 3D scene is drawn when it has fewer pixels than the window's framebuffer (a page
/// that lowers the scene's pixel ratio while frames run long): an offscreen colour, depth
/// and stencil buffer, stretched over the whole framebuffer before the UI is drawn on top
/// at the framebuffer's full size, so text and buttons stay sharp. Needs the GL context
/// current; its objects go with the context.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// The scene's pixels for a framebuffer of `framebuffer` pixels drawn at `scale` (0..1]
    /// of its ratio: at least one pixel each way, never more than the framebuffer.
    static glm::ivec2 SceneSize(glm::ivec2 framebuffer, float scale);

    /// Makes the offscreen buffer current for a scene of `size` pixels (made again when the size changed).
    void Bind(glm::ivec2 size);
    /// Stretches what was drawn into the window's framebuffer of `framebuffer` pixels, filtered,
    /// and leaves that framebuffer current.
    void Present(glm::ivec2 framebuffer) const;

private:
    void Release();

    unsigned framebufferId = 0;
    unsigned colour = 0;
    unsigned depthStencil = 0;
    glm::ivec2 size{0};
};

}  // namespace render
