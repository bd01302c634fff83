/*
 * Renders the depth of shadow-casting meshes, as seen along the light, into a square texture.
 * Render fits an orthographic box around a focus point, draws the casters and stores the matrix
 * that takes world positions to texture coordinates and depth. Bind then offers the texture for
 * sampling. Render leaves the default framebuffer bound but the viewport at the map's size, so the
 * caller has to set its own viewport afterwards.
 */
#include "render/scene/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl/Gl.h"
#include "render/gl/GpuMesh.h"
#include "render/scene/SceneDrawables.h"
#include "render/scene/ShaderSources.h"

namespace render {

namespace {
// How far along the light the box around the focus reaches, each way.
constexpr float depthReach = 60.f;
}  // namespace

ShadowMap::ShadowMap(int size) : size(size) {
    program = std::make_unique<ShaderProgram>("shadow", ShaderSources::ShadowVertex, ShaderSources::ShadowFragment);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shadow sampler then returns the result of comparing depths, 1 where the reference is no
    // farther than the stored depth, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so colour drawing and reading are turned off for this
    // framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

void ShadowMap::Render(const std::vector<Drawable>& meshes, const SceneLight& light, glm::vec3 focus, float radius) {
    const glm::vec3 direction = glm::normalize(light.direction);
    // A look-at matrix breaks down when up is parallel to the view direction, so a nearly vertical
    // light uses z instead.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtRH(glm::vec3(0.f), direction, up);
    // Snap the focus to whole texels so that shadows do not crawl while the camera moves.
    texelSize = 2.f * radius / static_cast<float>(size);
    // With radius 32 and size 1024 a texel is 0.0625 wide, and x = 1.05 snaps to 1.0625. The
    // view's eye stays at the origin, so this grid holds still as long as the light's direction
    // does.
    glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.f));
    centre.x = std::round(centre.x / texelSize) * texelSize;
    centre.y = std::round(centre.y / texelSize) * texelSize;
    // The view looks down -z, so the focus lies at distance -centre.z. The near distance may be
    // negative, which an orthographic box allows.
    const glm::mat4 projection = glm::orthoRH_NO(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                                                 -centre.z - depthReach, -centre.z + depthReach);
    const glm::mat4 lightViewProjection = projection * view;
    // Takes clip coordinates from -1..1 to 0..1, for depth as well as for x and y.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    matrix = toTexture * lightViewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep faces, so that surfaces do not
    // shadow themselves in speckles.
    glPolygonOffset(1.5f, 3.f);
    program->Use();
    program->Set("uLightViewProjection", lightViewProjection);
    for (const auto& drawable : meshes) {
        if (!drawable.castShadows) continue;
        program->Set("uModel", drawable.model);
        drawable.mesh->Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the given unit as the active one, so later texture binds land there until another is
// chosen.
void ShadowMap::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace render
