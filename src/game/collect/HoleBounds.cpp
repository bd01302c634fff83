#include "game/collect/HoleBounds.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(HoleBounds)

void HoleBounds::Reflect(engine::FieldVisitor& fields) {
    fields("minX", minX)("maxX", maxX)("minZ", minZ)("maxZ", maxZ);
    if (minX > maxX || minZ > maxZ) throw std::invalid_argument("the bounds need minX ≤ maxX and minZ ≤ maxZ");
}

void HoleBounds::LateUpdate() {
    const glm::vec3 p = Object()->Position();
    const glm::vec3 kept(std::clamp(p.x, minX, maxX), p.y, std::clamp(p.z, minZ, maxZ));
    if (kept != p) Object()->SetPosition(kept);
}

}  // namespace GameAssets::Scripts
