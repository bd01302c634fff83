#include "game/pour/PourLitter.h"

#include <memory>
#include <vector>

#include "engine/effects/ShrinkAway.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/TruckDriveOff.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(PourLitter)

void PourLitter::Start() {
    ServiceLocator::GetService<EventBus>()
        ->AsObservable<CameraPositionUpdatedEvent>()
        .Skip(1)
        // A frame later: the truck that leaves has taken the items in its back along by then.
        .DelayFrame(1)
        .Subscribe([this](const std::shared_ptr<const CameraPositionUpdatedEvent>&) { ClearThrownItems(); })
        .AddTo(Object());
}

namespace {

bool RidesATruck(const engine::SceneObject& item) {
    for (const engine::SceneObject* above = item.Parent(); above; above = above->Parent())
        if (above->GetComponent<TruckDriveOff>()) return true;
    return false;
}

}  // namespace

void PourLitter::ClearThrownItems() {
    // Thrown items are the collected ones that are active again; those still waiting are inactive.
    std::vector<engine::SceneObject*> thrown;
    auto& scenes = engine::World::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (const auto& object : scenes.GetSceneAt(i)->Objects()) {
            const auto* item = object->GetComponent<CollectableItem>();
            if (item && item->Collected() && object->ActiveInHierarchy() && !object->IsDestroyed() && !RidesATruck(*object))
                thrown.push_back(object.get());
        }
    for (engine::SceneObject* item : thrown) engine::ShrinkAway::Begin(*item, shrinkSeconds);
}

}  // namespace GameAssets::Scripts
