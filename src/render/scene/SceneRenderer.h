#pragma once

#include <memory>

#include "render/scene/Backdrop.h"
#include "render/scene/MeshCache.h"
#include "render/scene/ParticleRenderer.h"
#include "render/scene/SceneDrawables.h"
#include "render/gl/ShaderProgram.h"
#include "render/scene/ShadowMap.h"

namespace engine {
class SceneManager;
}

namespace render {

class CameraView;

/// Draws the loaded scenes in 3D: the sun's shadow map, every mesh with its material's
/// Surface, the backdrop around them, then the particles.
class SceneRenderer {
public:
    /// Compiles its programs and makes its buffers (the GL context must be current).
    SceneRenderer();

    /// Gathers what the scenes hold now (meshes are uploaded as they changed).
    void Collect(engine::SceneManager& scenes);
    /// What the last Collect found (floating texts are drawn by the UI).
    const SceneDrawables& Drawables() const { return drawables; }
    /// Draws the collected scene as `camera` sees it into the current framebuffer of `framebufferSize` pixels.
    void Draw(const CameraView& camera, glm::ivec2 framebufferSize);

private:
    void DrawMeshes(const CameraView& camera);

    MeshCache cache;
    SceneDrawables drawables;
    Backdrop backdrop;
    ShadowMap shadows;
    ParticleRenderer particles;
    std::unique_ptr<ShaderProgram> meshProgram;
    int progressId;
    int dangerId;
};

}  // namespace render
