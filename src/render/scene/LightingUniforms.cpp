/*
 * Hands a program the sun, ambient, haze and camera values its shading needs, squaring each colour
 * on the way so that light is summed in linear space.
 */
#include "render/scene/LightingUniforms.h"

#include "render/scene/CameraView.h"
#include "render/scene/Palette.h"
#include "render/scene/SceneDrawables.h"
#include "render/gl/ShaderProgram.h"

namespace render {

glm::vec3 LightingUniforms::Linear(glm::vec3 display) { return display * display; }

void LightingUniforms::Set(ShaderProgram& program, const CameraView& camera, const SceneLight& light) {
    program.Set("uLightDir", light.direction);
    program.Set("uLightColor", Linear(light.color));
    program.Set("uSkyLight", Linear(Palette::SkyLight));
    program.Set("uBounceLight", Linear(Palette::BounceLight));
    program.Set("uHorizon", Linear(Palette::Horizon));
    program.Set("uCameraPos", camera.Position());
    // The scalar is added to both ends: a pull-back of 10 gives fog from 48 to 140.
    program.Set("uFogRange", FogRange + camera.PullBack());
}

}  // namespace render
