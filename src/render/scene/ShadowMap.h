#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/ShaderProgram.h"

namespace render {

struct Drawable;
struct SceneLight;

/// The sun's shadows: the depth of the shadow casters seen from the light, in a square
/// around the part of the world the camera looks at.
class ShadowMap {
public:
    /// A map of `size` × `size` texels.
    explicit ShadowMap(int size = 1536);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Renders the depth of the meshes that cast shadows, covering `radius` world units
    /// around `focus`; leaves the default framebuffer bound with its viewport unset.
    void Render(const std::vector<Drawable>& meshes, const SceneLight& light, glm::vec3 focus, float radius);
    /// World position → shadow map coordinates (x, y) and depth (z), each 0..1.
    const glm::mat4& Matrix() const { return matrix; }
    /// World units per texel.
    float TexelSize() const { return texelSize; }
    /// Binds the depth texture (compare mode on) to texture unit `unit`.
    void Bind(int unit) const;

private:
    int size;
    unsigned texture = 0;
    unsigned framebuffer = 0;
    std::unique_ptr<ShaderProgram> program;
    glm::mat4 matrix{1.f};
    float texelSize = 0.f;
};

}  // namespace render
