#pragma once

#include <glm/glm.hpp>

namespace engine {
class BoxCollider;
}

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

struct ColliderExtensions {
    /// A point of the box's world-space axis-aligned bounds, drawn x, y, z in turn. For a
    /// rotated box the bounds enclose more than the box, so the point may lie outside it.
    static glm::vec3 RandomPoint(const engine::BoxCollider& boxCollider);
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
