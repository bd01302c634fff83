#pragma once

namespace render {

class CameraView;
class ShaderProgram;
struct SceneLight;

/// The uniforms of ShaderSources::LightingPrelude, shared by the meshes and the backdrop.
struct LightingUniforms {
    /// Sets them on `program`, which is in use.
    static void Set(ShaderProgram& program, const CameraView& camera, const SceneLight& light);
};

}  // namespace render
