/*
 * Picks a random point in the axis-aligned world bounds of a box collider, derived from its world
 * matrix, local centre and size.
 */
#include "framework/extras/ColliderExtensions.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

glm::vec3 ColliderExtensions::RandomPoint(const engine::BoxCollider& boxCollider) {
    const glm::mat4 toWorld = boxCollider.GetGameObject().WorldMatrix();
    const glm::vec3 centre(toWorld * glm::vec4(boxCollider.center, 1.f));
    // Half extents of the bounds: each world axis gathers the box's scaled axes' reach.
    const glm::vec3 half = boxCollider.size * 0.5f;
    glm::vec3 reach(0.f);
    // A matrix column holds one box axis with its scale. Absolute values stop opposite signs
    // cancelling: a 2 × 2 × 2 box turned 45° about y reaches about 0.71 + 0.71 = 1.41 along x.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(toWorld[axis])) * half[axis];
    const glm::vec3 min = centre - reach, max = centre + reach;
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    const float z = engine::Random::Range(min.z, max.z);
    return {x, y, z};
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
