#pragma once

#include <memory>

#include "render/gl/ShaderProgram.h"

namespace render {

class CameraView;

/// What lies behind everything: a sky graded from the haze at the horizon up to the
/// zenith. Drawn after the meshes on the far plane, so it fills only the pixels no mesh
/// covered; the world's meadow and trees stand in front of it.
class Sky {
public:
    /// Compiles its program (the GL context must be current).
    Sky();
    ~Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    /// Fills the uncovered pixels as `camera` sees the sky.
    void Draw(const CameraView& camera);

private:
    std::unique_ptr<ShaderProgram> program;
    unsigned emptyVertexArray = 0;
};

}  // namespace render
