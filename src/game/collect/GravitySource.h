#pragma once

#include <glm/glm.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// Pulls loose items toward the hole: every physics step, each collider inside an
/// upright capsule on the hole (on the layers of `layerMask`) gets a force of constant
/// magnitude `power` toward (hole.x, gravityDirection, hole.z), applied at the hole's
/// position so that items also tumble. Items whose centre is within `carryShare` ×
/// `capsuleRadius` of the hole's centre line (over the opening) are also carried along
/// with the hole: their velocity across the ground becomes the hole's, plus what the pull
/// gave them toward its centre, so that a hole crossing an item at full speed does not
/// slide its rim under the item before the item has dropped. A share of 0 carries nothing.
class GravitySource : public engine::Component {
    HOLE_COMPONENT(GravitySource)
public:
    float power = 1;
    /// World height of the point the force aims at.
    float gravityDirection = -1;
    /// Written by the hole's growth.
    float capsuleRadius = 1;
    /// Length of the capsule's axis, from the hole straight up.
    float capsuleHeight = 1;
    engine::ForceMode forceMode = engine::ForceMode::Force;
    int layerMask = 1 << 8;
    /// 0 … 1: the part of the capsule's radius within which items move with the hole.
    float carryShare = 0;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Attract();
    /// The hole's velocity across the ground, from its moves between frames.
    void TrackHoleVelocity();

    glm::vec3 holeVelocity{0.f};
    glm::vec3 lastPosition{0.f};
    double lastTime = -1;
};

}  // namespace GameAssets::Scripts
