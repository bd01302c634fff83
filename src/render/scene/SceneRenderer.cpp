#include "render/scene/SceneRenderer.h"

#include <string>

#include "engine/assets/Material.h"
#include "render/gl/Gl.h"
#include "render/scene/CameraView.h"
#include "render/scene/Frustum.h"
#include "render/scene/LightingUniforms.h"
#include "render/scene/ShaderSources.h"

namespace render {

SceneRenderer::SceneRenderer()
    : progressId(engine::Material::PropertyToID("_Progress")), dangerId(engine::Material::PropertyToID("_Danger_Progress")),
      stripesId(engine::Material::PropertyToID("_Stripes")) {
    for (std::size_t i = 0; i < meshPrograms.size(); ++i) {
        const auto surface = static_cast<Surface>(i);
        meshPrograms[i] = std::make_unique<ShaderProgram>("mesh " + std::to_string(i), ShaderSources::MeshVertex(surface).c_str(),
                                                          ShaderSources::MeshFragment(surface).c_str());
    }
}

void SceneRenderer::Collect(engine::SceneManager& scenes) {
    drawables.Collect(scenes, cache);
    cache.EndFrame();
}

void SceneRenderer::Draw(const CameraView& camera, glm::ivec2 framebufferSize) {
    // Fog starts beyond the play area and is complete well before the far plane: what lies
    // beyond it, or is under a pixel and a half across, is not drawn.
    const MeshBatches::Reach reach{camera.Position(), LightingUniforms::FogRange.y + camera.PullBack(),
                                   1.5f / camera.PixelsPerUnit(camera.Position() + camera.Forward())};
    batches.Build(drawables.Meshes(), Frustum(camera.ViewProjection()), reach, drawables.Light().direction);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glClearStencil(0);
    // Clears honour the write masks, which the UI and the particles may have left off. The
    // clear paints the sky below the horizon: a whole-screen pass of the sky's own would
    // cost a software rasteriser a depth test at every pixel.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const glm::vec3 haze = Sky::ClearColour();
    glClearColor(haze.x, haze.y, haze.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawMeshes(camera);
    shadows.Draw(batches, camera, drawables.Light());
    sky.Draw(camera);
    particles.Draw(drawables.Particles(), camera);
}

void SceneRenderer::DrawMeshes(const CameraView& camera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Each pixel's stencil says whether the nearest surface there is ground, for the shadows.
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Ground meshes are wound clockwise seen from above (the engine's left-handed way).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    ShaderProgram* program = nullptr;
    for (const MeshBatch& batch : batches.Visible()) {
        ShaderProgram* wanted = meshPrograms[static_cast<std::size_t>(batch.surface)].get();
        if (wanted != program) {
            program = wanted;
            program->Use();
            LightingUniforms::Set(*program, camera, drawables.Light());
            program->Set("uViewProjection", camera.ViewProjection());
            glStencilFunc(GL_ALWAYS, batch.surface == Surface::Ground ? GroundShadows::GroundStencil : 0, 0xFF);
            // The ground is only ever seen from above: what faces down (the underside of the
            // road's slab) is never seen, and would cost its pixels twice. Models may be open
            // or thin and keep both sides.
            if (batch.surface == Surface::Ground) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        const engine::Material* material = batch.material;
        program->Set("uColor", material ? material->color : glm::vec3(1.f));
        program->Set("uProgress", material ? material->GetFloat(progressId) : 0.f);
        program->Set("uDanger", material ? material->GetFloat(dangerId) : 0.f);
        program->Set("uStripes", material ? material->GetFloat(stripesId) : 0.f);
        batch.mesh->DrawInstances(batches.InstanceBuffer(), batch.first, batch.count);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace render
