#include "render/scene/Frustum.h"

#include <algorithm>

namespace render {

Frustum::Frustum(const glm::mat4& clip) {
    // Rows of the matrix: a point is inside when -w <= x, y, z <= w.
    const glm::vec4 x(clip[0][0], clip[1][0], clip[2][0], clip[3][0]);
    const glm::vec4 y(clip[0][1], clip[1][1], clip[2][1], clip[3][1]);
    const glm::vec4 z(clip[0][2], clip[1][2], clip[2][2], clip[3][2]);
    const glm::vec4 w(clip[0][3], clip[1][3], clip[2][3], clip[3][3]);
    planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (std::size_t i = 0; i < planes.size(); ++i) lengths[i] = glm::length(glm::vec3(planes[i]));
}

bool Frustum::Touches(glm::vec3 centre, float radius) const {
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (glm::dot(glm::vec3(planes[i]), centre) + planes[i].w < -radius * lengths[i]) return false;
    return true;
}

bool Frustum::TouchesShadowOf(glm::vec3 centre, float radius, glm::vec3 lightDirection) const {
    // A sphere around the caster and the point below it along the light holds the whole
    // shadow; a light skimming the ground counts as a low sun, not as one from below.
    const glm::vec3 along = glm::normalize(lightDirection);
    const glm::vec3 shadowEnd = centre + along * (std::max(centre.y, 0.f) / std::max(-along.y, 0.05f));
    return Touches((centre + shadowEnd) * 0.5f, radius + glm::length(shadowEnd - centre) * 0.5f);
}

}  // namespace render
