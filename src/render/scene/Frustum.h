#pragma once

#include <array>

#include <glm/glm.hpp>

namespace render {

/// The six planes of a view volume, taken from its world → clip matrix (perspective or
/// orthographic), for culling what lies wholly outside.
class Frustum {
public:
    /// The volume that `clip` maps into the unit cube (OpenGL's -1..1 depth).
    explicit Frustum(const glm::mat4& clip);

    /// False only when the sphere at `centre` of `radius` lies wholly outside.
    bool Touches(glm::vec3 centre, float radius) const;
    /// False only when the shadow that sunlight travelling along `lightDirection` casts of
    /// that sphere onto the ground (y = 0) lies wholly outside, the sphere too.
    bool TouchesShadowOf(glm::vec3 centre, float radius, glm::vec3 lightDirection) const;

private:
    /// (normal, distance), normals pointing in, not normalised: Touches scales by their length.
    std::array<glm::vec4, 6> planes;
    std::array<float, 6> lengths;
};

}  // namespace render
