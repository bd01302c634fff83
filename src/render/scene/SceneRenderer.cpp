#include "render/scene/SceneRenderer.h"

#include <algorithm>
#include <string>

#include "engine/assets/Material.h"
#include "render/scene/CameraView.h"
#include "render/gl/Gl.h"
#include "render/scene/LightingUniforms.h"
#include "render/scene/Palette.h"
#include "render/scene/ShaderSources.h"
#include "render/window/Surface.h"

namespace render {

namespace {

constexpr int shadowUnit = 0;

// The point of the ground the camera looks at, and how far the shadows must reach around it.
std::pair<glm::vec3, float> ShadowFocus(const CameraView& camera) {
    const glm::vec3 eye = camera.Position();
    const glm::vec3 forward = camera.Forward();
    glm::vec3 focus = eye + forward * 20.f;
    if (forward.y < -0.05f && eye.y > 0.f) focus = eye + forward * (-eye.y / forward.y);
    const float radius = std::clamp(glm::length(focus - eye) + 8.f, 14.f, 48.f);
    return {focus, radius};
}

}  // namespace

SceneRenderer::SceneRenderer()
    : progressId(engine::Material::PropertyToID("_Progress")), dangerId(engine::Material::PropertyToID("_Danger_Progress")) {
    const std::string fragment = std::string(ShaderSources::LightingPrelude) + ShaderSources::MeshFragment;
    meshProgram = std::make_unique<ShaderProgram>("mesh", ShaderSources::MeshVertex, fragment.c_str());
}

void SceneRenderer::Collect(engine::SceneManager& scenes) {
    drawables.Collect(scenes, cache);
    cache.EndFrame();
}

void SceneRenderer::Draw(const CameraView& camera, glm::ivec2 framebufferSize) {
    const auto [focus, radius] = ShadowFocus(camera);
    shadows.Render(drawables.Meshes(), drawables.Light(), focus, radius);

    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glDisable(GL_CULL_FACE);
    glClearColor(Palette::Horizon.x, Palette::Horizon.y, Palette::Horizon.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(camera);
    backdrop.Draw(camera, drawables.Light(), drawables.GroundColor() ? *drawables.GroundColor() * 0.86f : Palette::Meadow);
    particles.Draw(drawables.Particles(), camera);
}

void SceneRenderer::DrawMeshes(const CameraView& camera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    meshProgram->Use();
    LightingUniforms::Set(*meshProgram, camera, drawables.Light());
    meshProgram->Set("uViewProjection", camera.ViewProjection());
    meshProgram->Set("uShadowMatrix", shadows.Matrix());
    meshProgram->Set("uShadowTexel", shadows.TexelSize());
    meshProgram->Set("uShadowMap", shadowUnit);
    shadows.Bind(shadowUnit);
    for (const auto& drawable : drawables.Meshes()) {
        const engine::Material* material = drawable.material;
        meshProgram->Set("uModel", drawable.model);
        meshProgram->Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(drawable.model))));
        meshProgram->Set("uSurface", static_cast<int>(material ? SurfaceOf(material->shader) : Surface::Lit));
        meshProgram->Set("uColor", material ? material->color : glm::vec3(1.f));
        meshProgram->Set("uProgress", material ? material->GetFloat(progressId) : 0.f);
        meshProgram->Set("uDanger", material ? material->GetFloat(dangerId) : 0.f);
        drawable.mesh->Draw();
    }
}

}  // namespace render
