#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "render/gl/ShaderProgram.h"

namespace render {

class CameraView;
struct SceneLight;

/// What lies behind everything: a sky graded from the horizon up, and below the horizon
/// a meadow that carries the ground on to the fog, so the level never floats in a void.
/// Drawn after the meshes on the far plane, so it fills only the pixels no mesh covered
/// (the meadow never shows through the hole's opening, where the pit is).
class Backdrop {
public:
    /// Compiles its program (the GL context must be current).
    Backdrop();
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    /// Fills the uncovered pixels as `camera` sees the sky and a meadow of `meadow` colour under `light`.
    void Draw(const CameraView& camera, const SceneLight& light, glm::vec3 meadow);

private:
    std::unique_ptr<ShaderProgram> program;
    unsigned emptyVertexArray = 0;
};

}  // namespace render
