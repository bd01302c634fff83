#pragma once

#include <glm/glm.hpp>

namespace GameAssets::Scripts {

/// Ballistic aiming without drag.
class ProjectileHelper {
public:
    ProjectileHelper() = delete;

    /// The two unit launch directions with which a projectile of `speed` under the vertical
    /// acceleration `gravity_negative` (negative: down) passes through `targetPosition`:
    /// `direction1` the steep arc, `direction2` the flat one. Returns whether the target is
    /// reachable at that speed; when it is not, both directions take the elevation that
    /// comes nearest. A target straight above or below gives two zero vectors.
    static bool ComputeDirectionToHitTargetWithSpeed(const glm::vec3& startPosition, const glm::vec3& targetPosition,
                                                     float gravity_negative, float speed, glm::vec3& direction1,
                                                     glm::vec3& direction2);
};

}  // namespace GameAssets::Scripts
