#include "render/scene/Sky.h"

#include "render/gl/Gl.h"
#include "render/scene/CameraView.h"
#include "render/scene/LightingUniforms.h"
#include "render/scene/Palette.h"
#include "render/scene/ShaderSources.h"

namespace render {

Sky::Sky() {
    program = std::make_unique<ShaderProgram>("sky", ShaderSources::SkyVertex, ShaderSources::SkyFragment);
    // The core profile draws only with a vertex array bound, even without attributes.
    glGenVertexArrays(1, &emptyVertexArray);
}

Sky::~Sky() { glDeleteVertexArrays(1, &emptyVertexArray); }

void Sky::Draw(const CameraView& camera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    program->Use();
    program->Set("uInverseViewProjection", glm::inverse(camera.ViewProjection()));
    program->Set("uCameraPos", camera.Position());
    program->Set("uZenith", LightingUniforms::Linear(Palette::Zenith));
    program->Set("uHorizon", LightingUniforms::Linear(Palette::Horizon));
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace render
