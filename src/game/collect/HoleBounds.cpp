/*
 * Clamps the hole's centre each frame to a rectangle that shrinks as the opening grows. LateUpdate
 * takes the radius from the HoleManager, turns it into two corners and corrects the position if it
 * lies outside.
 */
#include "game/collect/HoleBounds.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "game/collect/HoleManager.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(HoleBounds)

void HoleBounds::Reflect(engine::FieldVisitor& fields) {
    fields("minX", minX)("maxX", maxX)("minZ", minZ)("maxZ", maxZ)("clearance", clearance);
    if (minX > maxX || minZ > maxZ) throw std::invalid_argument("the bounds need minX ≤ maxX and minZ ≤ maxZ");
    if (clearance < 0) throw std::invalid_argument("the clearance must not be negative");
}

void HoleBounds::Start() { opening = Object()->GetComponent<HoleManager>(); }

glm::vec2 HoleBounds::ReachMin(float openingRadius) const {
    const float margin = openingRadius + clearance;
    return {std::min(minX + margin, 0.5f * (minX + maxX)), std::min(minZ + margin, 0.5f * (minZ + maxZ))};
}

glm::vec2 HoleBounds::ReachMax(float openingRadius) const {
    const float margin = openingRadius + clearance;
    return {std::max(maxX - margin, 0.5f * (minX + maxX)), std::max(maxZ - margin, 0.5f * (minZ + maxZ))};
}

float HoleBounds::OpeningRadius() const {
    if (!opening) return 0;
    float ring = 0;
    // The farthest point of the ring, measured flat, counts as its radius at size 1.
    for (const glm::vec3& offset : opening->offSet) ring = std::max(ring, glm::length(glm::vec2(offset.x, offset.z)));
    // Growing, it is kept where the size it grows to fits.
    return ring * std::max(opening->holeSize, opening->PlacedSize());
}

void HoleBounds::LateUpdate() {
    const float radius = OpeningRadius();
    const glm::vec2 low = ReachMin(radius), high = ReachMax(radius);
    const glm::vec3 p = Object()->Position();
    const glm::vec3 kept(std::clamp(p.x, low.x, high.x), p.y, std::clamp(p.z, low.y, high.y));
    if (kept != p) Object()->SetPosition(kept);
}

}  // namespace GameAssets::Scripts
