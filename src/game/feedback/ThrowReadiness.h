#pragma once

#include "framework/EventBus.h"
#include "rx/Observable.h"

namespace GameAssets::Scripts {

/// Whether the thrower takes a new hold, as the bus tells it: false at each of the thrower's
/// own truck-used notices (a release, or a burst during the hold), true once the camera has
/// reached the truck (CameraPositionUpdatedEvent). A truck's own burst notice changes nothing.
rx::Observable<bool> ObserveThrowReadiness(TavixToolbox::Runtime::TavixToolboxAssembly::EventBus& eventBus);

/// One value the first time a truck stands in view, ready to be thrown at, after the call:
/// the camera has reached it and the camera rig has finished any blend towards it.
rx::Observable<rx::Unit> TruckInView(TavixToolbox::Runtime::TavixToolboxAssembly::EventBus& eventBus);

}  // namespace GameAssets::Scripts
