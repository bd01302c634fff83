/*
 * Solves the trajectory equation for the launch elevation and turns its two roots into directions
 * in the vertical plane through start and target.
 */
#include "game/pour/ProjectileHelper.h"

#include <cmath>

namespace GameAssets::Scripts {

bool ProjectileHelper::ComputeDirectionToHitTargetWithSpeed(const glm::vec3& startPosition, const glm::vec3& targetPosition,
                                                            float gravity_negative, float speed, glm::vec3& direction1,
                                                            glm::vec3& direction2) {
    const float g = gravity_negative;
    const glm::vec3 offset = targetPosition - startPosition;
    const float dy = offset.y;
    const glm::vec3 horizontal(offset.x, 0.f, offset.z);
    const float x = glm::length(horizontal);
    const float v2 = speed * speed;

    // The discriminant of the aiming equation; below zero the target is out of reach.
    float discriminant = v2 * v2 + g * (2.f * dy * v2 - g * x * x);
    const bool reachable = discriminant >= 0.f;
    if (!reachable) discriminant = 0.f;

    // Straight above or below there is no horizontal heading to raise.
    if (x <= 1e-05f) {
        direction1 = direction2 = glm::vec3(0.f);
        return reachable;
    }
    const glm::vec3 heading = horizontal / x;
    const float root = std::sqrt(discriminant);
    // The divisor is positive only while gravity_negative is below zero, which keeps both angles
    // pointing towards the target. With speed 10, gravity -10 and a level target 5 away, the
    // discriminant is 7500 and the angles are about 75 and 15 degrees. A discriminant of 0 makes
    // both the same.
    const float steep = std::atan((v2 + root) / (-g * x));
    const float flat = std::atan((v2 - root) / (-g * x));
    const glm::vec3 up(0.f, 1.f, 0.f);
    direction1 = std::cos(steep) * heading + std::sin(steep) * up;
    direction2 = std::cos(flat) * heading + std::sin(flat) * up;
    return reachable;
}

}  // namespace GameAssets::Scripts
