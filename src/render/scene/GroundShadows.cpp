#include "render/scene/GroundShadows.h"

#include "render/gl/Gl.h"
#include "render/gl/GpuMesh.h"
#include "render/scene/CameraView.h"
#include "render/scene/LightingUniforms.h"
#include "render/scene/MeshBatches.h"
#include "render/scene/ShaderSources.h"

namespace render {

GroundShadows::GroundShadows() {
    program = std::make_unique<ShaderProgram>("ground shadows", ShaderSources::GroundShadowVertex().c_str(),
                                              ShaderSources::GroundShadowFragment);
}

void GroundShadows::Draw(const MeshBatches& batches, const CameraView& camera, const SceneLight& light) {
    if (batches.Casters().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GroundStencil, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    // Flattened, a closed caster's faces towards the sun and those away from it each cover
    // its shadow once, in opposite windings: one set is enough, and halves the pixels.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    program->Use();
    LightingUniforms::Set(*program, camera, light);
    program->Set("uViewProjection", camera.ViewProjection());
    for (const MeshBatch& batch : batches.Casters()) batch.mesh->DrawInstances(batches.InstanceBuffer(), batch.first, batch.count);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace render
