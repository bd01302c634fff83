#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "framework/Singleton.h"

namespace GameAssets::Scripts {

/// The container of the swallowed items waiting to be thrown: its object's direct
/// children, in the order they were swallowed.
class ThrowableItems : public engine::Component,
                       public TavixToolbox::Runtime::TavixToolboxAssembly::SceneSingleton<ThrowableItems> {
    HOLE_COMPONENT(ThrowableItems)
};

}  // namespace GameAssets::Scripts
