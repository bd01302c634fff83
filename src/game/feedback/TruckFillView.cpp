/*
 * Keeps a landed count and a thrown count for one followed truck and redraws the labels from them.
 * The camera's arrival selects the truck and resets both counts; after that the truck's own item
 * count drives `landed` and drops in the collected count drive `thrown`. The difference is what is
 * still in the air, and every change ends in Show.
 */
#include "game/feedback/TruckFillView.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/Truck.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(TruckFillView)

void TruckFillView::Reflect(engine::FieldVisitor& fields) {
    fields("fillText", fillText)("filler", filler)("airText", airText)("format", format)("airFormat", airFormat);
}

void TruckFillView::Start() {
    auto bus = ServiceLocator::GetService<EventBus>();
    // The camera's arrival names the truck that the next hold fills: the newest one.
    bus->AsObservable<CameraPositionUpdatedEvent>()
        .Subscribe([this](const std::shared_ptr<const CameraPositionUpdatedEvent>&) {
            // The last match wins, so this rests on newer trucks coming later in the scene's list.
            // Trucks already marked for destruction are passed over.
            Truck* newest = nullptr;
            for (const auto& object : engine::World::Current().Scenes().ActiveScene()->Objects())
                if (auto* truck = object->GetComponent<Truck>(); truck && !object->IsDestroyRequested()) newest = truck;
            if (newest) FollowTruck(*newest);
        })
        .AddTo(Object());
    bus->AsObservable<TruckPouringFinishedEvent>()
        .Subscribe([this](const std::shared_ptr<const TruckPouringFinishedEvent>&) {
            // Items still flying are written off: with 14 thrown and 12 landed, `thrown` becomes
            // 12 and the air text empties.
            thrown = landed;
            Show();
        })
        .AddTo(Object());
    CountThrows();
    Show();
}

void TruckFillView::FollowTruck(Truck& truck) {
    // A further camera event for the same truck must not reset its counts or subscribe a second
    // time.
    if (followed.Get() == truck.Object()) return;
    followed = truck.Object();
    capacity = truck.truckExplosionCapacity;
    thrown = 0;
    landed = 0;
    // The state above is set first, so that a count delivered on subscribing is accepted and not
    // overwritten.
    truck.ObserveItemCount()
        .Subscribe([this, object = truck.Object()](int count) {
            // The subscription lives as long as its truck, so an earlier truck can still report
            // after the next one is followed.
            if (followed.Get() != object) return;
            landed = count;
            Show();
        })
        .AddTo(truck.Object());
}

// The thrower lowers the collected count once per throw.
void TruckFillView::CountThrows() {
    // Without this baseline the first throw, say from 12 to 11, would be compared with 0 and
    // missed.
    lastCollected = CollectableItem::CollectedItemCountOnScene().Value();
    CollectableItem::CollectedItemCountOnScene()
        .AsObservable()
        .Subscribe([this](int collected) {
            // A drop of several adds them all, 12 to 10 counting as 2; a rise only moves the
            // baseline.
            if (collected < lastCollected) thrown += lastCollected - collected;
            lastCollected = collected;
            Show();
        })
        .AddTo(Object());
}

void TruckFillView::Show() {
    if (fillText) fillText->text = engine::Format(format, landed, capacity);
    // The capacity is 0 until a truck is followed, and a load above capacity stays at a full bar.
    if (filler) filler->SetFillAmount(capacity > 0 ? std::min(1.f, static_cast<float>(landed) / static_cast<float>(capacity)) : 0.f);
    // Landed items can outnumber the counted throws, so the difference is held at 0 or more.
    const int flying = std::max(0, thrown - landed);
    if (airText) airText->text = flying > 0 ? engine::Format(airFormat, flying) : std::string();
}

}  // namespace GameAssets::Scripts
