#pragma once

#include <glm/glm.hpp>

namespace render {

class CameraView;
class ShaderProgram;
struct SceneLight;

/// The uniforms of ShaderSources::LightingPrelude, shared by the meshes and the backdrop.
struct LightingUniforms {
    /// A display colour (0..1 each) in linear light, by the shaders' gamma 2 curve.
    static glm::vec3 Linear(glm::vec3 display);
    /// Sets them on `program`, which is in use.
    static void Set(ShaderProgram& program, const CameraView& camera, const SceneLight& light);
};

}  // namespace render
