#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// Clears the road between trucks: one frame after the camera has arrived at a new truck
/// (after the first), every thrown item still lying about — bounced off a truck or spilled
/// from a burst one — shrinks away; those riding off in a truck's back go with the truck. Sits under the pour-phase object,
/// so it starts with the pour.
class PourLitter : public engine::Component {
    HOLE_COMPONENT(PourLitter)
public:
    /// Seconds an item takes to shrink away.
    float shrinkSeconds = 0.4f;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("shrinkSeconds", shrinkSeconds); }

private:
    void ClearThrownItems();
};

}  // namespace GameAssets::Scripts
