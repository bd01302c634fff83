/*
 * Derives two signals about the thrower and its truck from bus events. The first merges truck-used
 * and camera events into a running true or false; the second gives a single value after waiting
 * for the camera event and then, frame by frame, for the blend to end.
 */
#include "game/feedback/ThrowReadiness.h"

#include "engine/camera/CameraRig.h"
#include "game/flow/GameEventRecords.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

rx::Observable<bool> ObserveThrowReadiness(TavixToolbox::Runtime::TavixToolboxAssembly::EventBus& eventBus) {
    return eventBus.AsObservable<TruckUsedEvent>()
        .Filter([](const std::shared_ptr<const TruckUsedEvent>& used) { return !used->Exploded; })
        .Map([](const std::shared_ptr<const TruckUsedEvent>&) { return false; })
        .Merge(eventBus.AsObservable<CameraPositionUpdatedEvent>().Map(
            [](const std::shared_ptr<const CameraPositionUpdatedEvent>&) { return true; }));
}

rx::Observable<rx::Unit> TruckInView(TavixToolbox::Runtime::TavixToolboxAssembly::EventBus& eventBus) {
    // Without a current rig there is no blend to wait for.
    const auto settled = [] { return !engine::CameraRig::HasCurrent() || !engine::CameraRig::Current().IsBlending(); };
    // Taking one event only keeps later camera events from restarting the frame check through
    // Switch.
    return eventBus.AsObservable<CameraPositionUpdatedEvent>()
        .First()
        .Map([settled](const std::shared_ptr<const CameraPositionUpdatedEvent>&) {
            return rx::EveryUpdate().Filter([settled](rx::Unit) { return settled(); }).First();
        })
        .Switch();
}

}  // namespace GameAssets::Scripts
