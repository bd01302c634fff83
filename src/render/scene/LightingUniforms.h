#pragma once

#include <glm/glm.hpp>

namespace render {

class CameraView;
class ShaderProgram;
struct SceneLight;

/// The lighting and fog uniforms the scene's programs share.
struct LightingUniforms {
    /// Distances from the camera where the fog starts and where it is complete; a view
    /// pulled back for a narrow window takes its pull-back on top, so the play area stays clear.
    static constexpr glm::vec2 FogRange{38.f, 130.f};
    /// A display colour (0..1 each) in linear light, by the shaders' gamma 2 curve.
    static glm::vec3 Linear(glm::vec3 display);
    /// Sets them on `program`, which is in use.
    static void Set(ShaderProgram& program, const CameraView& camera, const SceneLight& light);
};

}  // namespace render
