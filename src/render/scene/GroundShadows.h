#pragma once

#include <memory>

#include "render/gl/ShaderProgram.h"

namespace render {

class CameraView;
class MeshBatches;
struct SceneLight;

/// The sun's shadows on the ground: every caster flattened along the light onto the
/// ground plane (y = 0) and drawn as a darkening over the pixels where the ground is what
/// the eye sees. The mesh pass marks those pixels in the stencil buffer (1 where a ground
/// surface was drawn last); each pixel darkens once, however many shadows overlap there.
/// No shadow map and no per-pixel lookup: shadows fall on the ground only, with crisp edges.
/// Only one winding of the flattened faces is drawn, so a caster casts its whole shadow
/// when it is closed or, if open, given in both windings.
class GroundShadows {
public:
    /// Compiles its program (the GL context must be current).
    GroundShadows();

    /// The stencil value the mesh pass writes where a ground surface is the nearest.
    static constexpr int GroundStencil = 1;

    /// Darkens the ground under the batches' casters as `camera` sees them under `light`.
    void Draw(const MeshBatches& batches, const CameraView& camera, const SceneLight& light);

private:
    std::unique_ptr<ShaderProgram> program;
};

}  // namespace render
