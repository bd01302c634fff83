/*
 * Draws the background as a single triangle with no vertex buffer, testing against the depth the
 * meshes left. The constructor makes the program and the empty vertex array that Draw binds.
 */
#include "render/scene/Backdrop.h"

#include <string>

#include "render/scene/CameraView.h"
#include "render/gl/Gl.h"
#include "render/scene/LightingUniforms.h"
#include "render/scene/Palette.h"
#include "render/scene/ShaderSources.h"

namespace render {

Backdrop::Backdrop() {
    const std::string fragment = std::string(ShaderSources::LightingPrelude) + ShaderSources::BackdropFragment;
    program = std::make_unique<ShaderProgram>("backdrop", ShaderSources::ScreenVertex, fragment.c_str());
    // The core profile draws only with a vertex array bound, even without attributes.
    glGenVertexArrays(1, &emptyVertexArray);
}

Backdrop::~Backdrop() { glDeleteVertexArrays(1, &emptyVertexArray); }

void Backdrop::Draw(const CameraView& camera, const SceneLight& light, glm::vec3 meadow) {
    glEnable(GL_DEPTH_TEST);
    // The far plane has the same depth as a buffer cleared to 1, so GL_LESS would reject every
    // uncovered pixel.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    program->Use();
    LightingUniforms::Set(*program, camera, light);
    program->Set("uInverseViewProjection", glm::inverse(camera.ViewProjection()));
    program->Set("uZenith", LightingUniforms::Linear(Palette::Zenith));
    program->Set("uMeadow", meadow);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes come back on for later passes; the mask also governs glClear on the depth
    // buffer.
    glDepthMask(GL_TRUE);
}

}  // namespace render
