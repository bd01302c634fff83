#pragma once

#include <array>
#include <memory>

#include "render/gl/ShaderProgram.h"
#include "render/scene/MeshBatches.h"
#include "render/scene/MeshCache.h"
#include "render/scene/ParticleRenderer.h"
#include "render/scene/SceneDrawables.h"
#include "render/scene/GroundShadows.h"
#include "render/scene/Sky.h"

namespace engine {
class SceneManager;
}

namespace render {

class CameraView;

/// Draws the loaded scenes in 3D: the meshes the camera can see (culled, one instanced call
/// per mesh and material, one program per Surface), the sun's shadows laid over the ground
/// they fall on, then the sky behind everything and the particles. One pass over the
/// screen's pixels for the meshes; no shadow map.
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
    MeshBatches batches;
    Sky sky;
    GroundShadows shadows;
    ParticleRenderer particles;
    std::array<std::unique_ptr<ShaderProgram>, 6> meshPrograms;
    int progressId;
    int dangerId;
    int stripesId;
};

}  // namespace render
