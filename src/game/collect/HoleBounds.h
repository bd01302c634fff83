#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// Keeps the hole inside the playable ground (after the frame's moves, before the
/// opening follows it): the ground's opening can only move where the ground is.
/// It must come before HoleManager on the hole's object.
class HoleBounds : public engine::Component {
    HOLE_COMPONENT(HoleBounds)
public:
    float minX = -10;
    float maxX = 10;
    float minZ = -10;
    float maxZ = 10;

    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& fields) override;
};

}  // namespace GameAssets::Scripts
