#pragma once

#include <memory>
#include <vector>

#include "render/gl/ShaderProgram.h"

namespace engine {
class ParticleEffect;
}

namespace render {

class CameraView;

/// Particle bursts as soft round quads facing the camera, fading and shrinking a little with age.
class ParticleRenderer {
public:
    /// Compiles its program (the GL context must be current).
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    /// Draws the living particles of `effects` blended over the scene (depth tested, not written).
    void Draw(const std::vector<const engine::ParticleEffect*>& effects, const CameraView& camera);

private:
    struct Corner {
        float center[3];
        float corner[2];
        float color[4];
        float size;
    };
    std::unique_ptr<ShaderProgram> program;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    std::vector<Corner> corners;
};

}  // namespace render
