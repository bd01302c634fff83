#include "game/pour/TruckDriveOff.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameEventRecords.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(TruckDriveOff)

void TruckDriveOff::Start() {
    // The first announcement is this truck's own arrival; the second, the next truck's.
    ServiceLocator::GetService<EventBus>()
        ->AsObservable<CameraPositionUpdatedEvent>()
        .Skip(1)
        .First()
        .Map([](const std::shared_ptr<const CameraPositionUpdatedEvent>&) { return rx::EveryUpdate(); })
        .Switch()
        .Subscribe([this](rx::Unit) { Drive(); })
        .AddTo(Object());
}

void TruckDriveOff::Drive() {
    const float dt = engine::Time::DeltaTime();
    speed += acceleration * dt;
    Object()->SetPosition(Object()->Position() + Object()->Forward() * speed * dt);
}

}  // namespace GameAssets::Scripts
