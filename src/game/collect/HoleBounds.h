#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

class HoleManager;

/// Keeps the hole on the field (after the frame's moves, before the opening follows it):
/// the hole's centre stays the opening's current radius plus `clearance` inside the
/// field's edges, so a small hole reaches close to a wall and a grown one stays as far off
/// as its size needs, and the opening never reaches past the edges. The opening's radius
/// is that of the HoleManager on the same object (its selected ring at size 1, times its
/// size); the HoleManager must come after this component on the object. The ground's mesh
/// must reach far enough past the edges that its quads stay whole wherever the hole goes.
class HoleBounds : public engine::Component {
    HOLE_COMPONENT(HoleBounds)
public:
    /// The field's edges (the walls' inner faces), world units.
    float minX = -10;
    float maxX = 10;
    float minZ = -10;
    float maxZ = 10;
    /// Room kept between the opening's rim and an edge, world units.
    float clearance = 0.3f;

    /// The corners (x, z) of the rectangle the hole's centre may take with an opening of
    /// `openingRadius`; shrunk to its middle line or point when the opening is too wide.
    glm::vec2 ReachMin(float openingRadius) const;
    glm::vec2 ReachMax(float openingRadius) const;
    /// The opening's radius: of its placed ring, or of the size it is growing to if larger
    /// (0 before the opening has picked its ring).
    float OpeningRadius() const;

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    HoleManager* opening = nullptr;
};

}  // namespace GameAssets::Scripts
