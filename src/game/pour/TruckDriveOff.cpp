/*
 * Waits for the second camera announcement, loads the back once, then moves the truck every frame.
 * Start turns that single announcement into a stream of updates with Map and Switch, so
 * LoadTheBack has finished before the first Drive. Nothing here stops the motion; it lasts as long
 * as the object does.
 */
#include "game/pour/TruckDriveOff.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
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
        .Do([this](const std::shared_ptr<const CameraPositionUpdatedEvent>&) { LoadTheBack(); })
        .Map([](const std::shared_ptr<const CameraPositionUpdatedEvent>&) { return rx::EveryUpdate(); })
        .Switch()
        .Subscribe([this](rx::Unit) { Drive(); })
        .AddTo(Object());
}

void TruckDriveOff::LoadTheBack() {
    if (!itemTrigger) return;
    // Item positions are brought into the trigger's own space, so the box test holds however the
    // truck is turned or scaled.
    const glm::mat4 toBox = glm::inverse(itemTrigger->Object()->WorldMatrix());
    const glm::vec3 half = itemTrigger->size * 0.5f;
    // Gathered first and reparented afterwards, so the hierarchy does not change while the scenes
    // are being walked.
    std::vector<engine::SceneObject*> load;
    auto& scenes = engine::World::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (const auto& object : scenes.GetSceneAt(i)->Objects()) {
            const auto* item = object->GetComponent<CollectableItem>();
            if (!item || !item->CollidedWithTruck() || !object->ActiveInHierarchy() || object->IsDestroyed()) continue;
            // Only the item's origin is tested: with a box of size 2, 1, 4, an offset of 0.9, 0.2,
            // -1.5 is inside and 1.1, 0, 0 is not.
            const glm::vec3 at = glm::vec3(toBox * glm::vec4(object->Position(), 1.f)) - itemTrigger->center;
            if (glm::all(glm::lessThanEqual(glm::abs(at), half))) load.push_back(object.get());
        }
    for (engine::SceneObject* item : load) {
        // Made kinematic so that the simulation no longer moves it against its new parent.
        if (auto* body = item->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
        item->SetParent(Object(), true);
    }
}

void TruckDriveOff::Drive() {
    const float dt = engine::Time::DeltaTime();
    // Speed grows before the step is taken. At 9 units per second squared the truck covers about
    // 18 units in two seconds.
    speed += acceleration * dt;
    Object()->SetPosition(Object()->Position() + Object()->Forward() * speed * dt);
}

}  // namespace GameAssets::Scripts
