#pragma once

#include "engine/physics/ForceMode.h"
#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// Pulls loose items toward the hole: every physics step, each collider inside an
/// upright capsule on the hole (on the layers of `layerMask`) gets a force of constant
/// magnitude `power` toward (hole.x, gravityDirection, hole.z), applied at the hole's
/// position so that items also tumble.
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

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Attract();
};

}  // namespace GameAssets::Scripts
