/*
 * Throws the parked items one after another at TargetMarker while a finger is held down. Start
 * copies the children of ThrowableItems into a list, and throwIndex walks it once, with each throw
 * aimed afresh. canThrow decides only whether a new hold may begin: a timer or a
 * CameraPositionUpdatedEvent opens it, and RequestNewTruck closes it. Lifting the finger or a
 * burst truck ends the hold, while the last item ends the whole chain through allThrown.
 */
#include "game/pour/Thrower.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/LookRotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ServiceLocator.h"
#include "framework/TouchStreams.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/ProjectileHelper.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(Thrower)

void Thrower::Reflect(engine::FieldVisitor& fields) {
    fields("TargetMarker", TargetMarker)("Interval", Interval)("useDir1", useDir1);
}

void Thrower::Start() {
    eventBus = ServiceLocator::GetService<EventBus>();
    FillItemsToThrow();
    ObserveCameraUpdate();
    ThrowItems();
}

void Thrower::FillItemsToThrow() {
    for (auto* item : ThrowableItems::Instance()->Object()->Children()) itemsToThrow.push_back(item);
}

void Thrower::ObserveCameraUpdate() {
    eventBus->AsObservable<CameraPositionUpdatedEvent>()
        .Subscribe([this](const std::shared_ptr<const CameraPositionUpdatedEvent>&) { canThrow.SetValue(true); })
        .AddTo(Object());
}

void Thrower::ThrowItems() {
    throwIndex = 0;
    // The count is taken once, so FillItemsToThrow has to run before this method.
    itemCount = static_cast<int>(itemsToThrow.size());

    rx::Timer(1).Subscribe([this](long) { canThrow.SetValue(true); }).AddTo(Object());

    // A finger going down during a hold starts a fresh one, without asking for a truck.
    // With nothing parked there is nothing to throw, so no hold starts.
    auto hold = Hold();
    TouchStreams::OnFingerDownAsObservable()
        .Filter([this](const engine::Finger&) { return canThrow.Value() && itemCount > 0; })
        .Map([hold](const engine::Finger&) { return hold; })
        .Switch()
        .TakeUntil(allThrown.AsObservable())
        .Subscribe()
        .AddTo(Object());
}

// The burst is part of the release, which asks for the truck before the hold ends; a stop
// of its own on the burst, heard first, would end the hold before the release heard it.
rx::Observable<Thrower::Aim> Thrower::Hold() {
    auto burst = eventBus->AsObservable<TruckUsedEvent>()
                     .Filter([](const std::shared_ptr<const TruckUsedEvent>& used) { return used->Exploded; })
                     .AsUnit();
    // The Do step runs for each subscription, and a hold subscribes to release once, through
    // TakeUntil; a second subscription would ask for a truck twice.
    auto release = TouchStreams::OnFingerUpAsObservable()
                       .AsUnit()
                       .Merge(burst)
                       .Do([this](rx::Unit) { RequestNewTruck(); });
    return TouchStreams::OnFingerUpdateAsObservable()
        .ThrottleFirst(Interval)
        .TakeUntil(release)
        .Map([this](const engine::Finger&) { return AimAtTarget(); })
        .Do([this](const Aim& aim) { Throw(aim); });
}

Thrower::Aim Thrower::AimAtTarget() const {
    const glm::vec3 start = Object()->Position();
    const glm::vec3 target = TargetMarker->Position();
    const float gravity = engine::PhysicsWorld::Current().Gravity().y;
    const float distance = glm::distance(start, target);
    // The speed whose 45-degree arc spans the distance on level ground.
    const float speed = distance / std::sqrt(distance / (gravity * -0.5f)) / 0.70710677f;
    glm::vec3 direction1, direction2;
    // For a distance of 10 under gravity -10 the speed above is 10 / 1.414 / 0.7071, about 10. On
    // level ground both arcs then meet at 45 degrees, so useDir1 makes a real difference only for
    // a target below the thrower.
    ProjectileHelper::ComputeDirectionToHitTargetWithSpeed(start, target, gravity, speed, direction1, direction2);
    return {useDir1 ? direction1 : direction2, speed};
}

void Thrower::Throw(const Aim& aim) {
    const engine::Ref<engine::SceneObject>& item = itemsToThrow[static_cast<std::size_t>(throwIndex)];
    // The change is compared by squared length, so a difference below about 0.00001 is left alone.
    const glm::vec3 scaleChange = item->LocalScale() - glm::vec3(1.f);
    if (glm::dot(scaleChange, scaleChange) >= 9.9999994e-11f) item->SetLocalScale(glm::vec3(1.f));
    item->SetActive(true);
    item->SetPosition(Object()->Position());
    // The rotation has to be set before the velocity, which is taken along the item's own Forward.
    item->SetRotation(engine::LookRotation(aim.direction));
    item->GetComponent<engine::Rigidbody>()->SetVelocity(item->Forward() * aim.speed);
    ++throwIndex;
    auto& collected = CollectableItem::CollectedItemCountOnScene();
    collected.SetValue(collected.Value() - 1);
    // allThrown goes first, so the hold is cut off before the bus events go out and throwIndex
    // cannot run past the list. The finger lift that follows is no longer heard, so the request
    // for a new truck is raised here.
    if (throwIndex >= itemCount) {
        allThrown.OnNext(rx::Unit{});
        eventBus->Raise(std::make_shared<AllItemsThrowedEvent>());
        eventBus->Raise(std::make_shared<NewTruckRequestedEvent>());
    }
}

void Thrower::RequestNewTruck() {
    eventBus->Raise(std::make_shared<NewTruckRequestedEvent>());
    // The false keeps this notice out of the burst filter in Hold; true would lead straight back
    // into this method.
    eventBus->Raise(std::make_shared<TruckUsedEvent>(false));
    canThrow.SetValue(false);
}

}  // namespace GameAssets::Scripts
