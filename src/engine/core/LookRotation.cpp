/*
 * Normalises the direction and builds a left-handed look rotation from it.
 */
#include "engine/core/LookRotation.h"

namespace engine {

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    const float length = glm::length(direction);
    if (length == 0.f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::vec3 forward = direction / length;
    // An up parallel to forward would give a zero sideways axis, so another is used.
    const bool alongUp = glm::length(glm::cross(forward, up)) < 1e-6f;
    return glm::quatLookAtLH(forward, alongUp ? glm::vec3(0.f, 0.f, 1.f) : up);
}

}  // namespace engine
