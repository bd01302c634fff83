#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Gives a scene a PlayerTreasure: registers a new one in the service registry when created,
/// unless the registry holds one already. The game's own start-up registers none.
class PlayerTreasureRegistration : public engine::Component {
    HOLE_COMPONENT(PlayerTreasureRegistration)
public:
    void Awake() override;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
