/*
 * Counts landed items and turns the count into a bulge, a burst and a fill percentage. A collider
 * entering the trigger raises itemCount, and the observers that Start subscribed to it reshape the
 * back or burst it, then store the fill that a later report reads. Awake must run before the first
 * item is counted, because it finds the mesh and collider that bulging writes to and gives the
 * truck its own material. Messages to and from the rest of the game go through the event bus, and
 * the subscriptions are tied to the truck's object.
 */
#include "game/pour/Truck.h"

#include <functional>
#include <stdexcept>

#include "engine/effects/Tweens.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(Truck)

namespace {
// Used both for the property id and, by name, for the tween, so that the reset in Awake and the
// later animation drive the same property.
const char* const dangerProgressName = "_Danger_Progress";
}

const int Truck::DangerProgress = engine::Material::PropertyToID(dangerProgressName);

void Truck::Reflect(engine::FieldVisitor& fields) {
    fields("itemTrigger", itemTrigger)("maxItemCountBeforeBlend", maxItemCountBeforeBlend);
    fields("truckExplosionCapacity", truckExplosionCapacity)("solidTruckBack", solidTruckBack);
    fields("fracturedTruckBack", fracturedTruckBack)("explosionPoint", explosionPoint)("explosionForce", explosionForce);
    fields("explosionRadius", explosionRadius)("explosionLayer", explosionLayer)("truckBackMaterial", truckBackMaterial);
    // The capacity divides the item count in UpdateFilledPercent, so zero must not get through.
    if (truckExplosionCapacity <= 0) throw std::invalid_argument("truckExplosionCapacity: must be above 0");
    // The difference of the two divides in UpdateBulge. Equal values would divide by zero there.
    if (maxItemCountBeforeBlend >= truckExplosionCapacity)
        throw std::invalid_argument("maxItemCountBeforeBlend: must be below truckExplosionCapacity");
}

void Truck::Awake() {
    truckBackMesh = Object()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    truckBackCollider = Object()->GetComponentInChildren<engine::MeshCollider>();
    truckBackCollider->SetSharedMesh(truckBackMesh->SharedMesh());
    // The copy has to be in place before the next line, or the reset would be written to the
    // material that other trucks share.
    TakeOwnBackMaterial();
    truckBackMaterial->SetFloat(DangerProgress, 0.f);
}

// A truck tints, bulges and bursts alone: with the authored material shared, a new truck
// would clear the tint of the one still driving off.
void Truck::TakeOwnBackMaterial() {
    const std::shared_ptr<engine::Material> authored = truckBackMaterial.Shared();
    auto own = std::make_shared<engine::Material>(*authored);
    // A std::function rather than a plain lambda, because the walk calls itself by name for the
    // children.
    const std::function<void(engine::SceneObject&)> replace = [&](engine::SceneObject& part) {
        // Compared by identity, so only parts drawing with the authored material are switched, and
        // parts with another material keep it.
        if (auto* skinned = part.GetComponent<engine::SkinnedMeshRenderer>(); skinned && skinned->material.Shared() == authored)
            skinned->material = own;
        if (auto* renderer = part.GetComponent<engine::MeshRenderer>(); renderer && renderer->material.Shared() == authored)
            renderer->material = own;
        for (engine::SceneObject* child : part.Children()) replace(*child);
    };
    replace(*Object());
    truckBackMaterial = own;
}

void Truck::Start() {
    // Fetched first, since the last two calls below subscribe on the bus at once.
    eventBus = ServiceLocator::GetService<EventBus>();
    ObservePouredItems();
    DestroyWhenNewTruckSpawned();
    PublishTruckFullnessStatus();
}

// In this order: a new count first bulges (or bursts) the back, then sets the fill.
void Truck::ObservePouredItems() {
    ObserveLandedItems();
    UpdateBulge();
    UpdateFilledPercent();
}

void Truck::ObserveLandedItems() {
    // A tagged object must carry a CollectableItem itself, because the second filter dereferences
    // the component without a check.
    itemTrigger->OnTriggerEnter()
        .Filter([](engine::Collider* entered) { return entered->Object()->CompareTag("CollectableItem"); })
        .Map([](engine::Collider* entered) { return entered->Object()->GetComponent<CollectableItem>(); })
        .Filter([](CollectableItem* item) { return !item->CollidedWithTruck(); })
        .Subscribe([this](CollectableItem* item) {
            // Marked before counting, so an item that bounces out and in again is filtered out.
            // TruckDriveOff also reads this mark to find the load.
            item->SetCollidedWithTruck(true);
            itemCount.SetValue(itemCount.Value() + 1);
            eventBus->Raise(std::make_shared<ItemPouredEvent>(item->MoneyWorth()));
        })
        .AddTo(Object());
}

void Truck::UpdateBulge() {
    itemCount.AsObservable()
        .Filter([this](int count) { return count >= maxItemCountBeforeBlend; })
        .TakeUntil(truckExploded.AsObservable())
        .Subscribe([this](int count) {
            // Percentage of the way from the first bulging count to the capacity. With 5 and 10,
            // the 5th item gives 0, the 8th 60 and the 10th 100; the 11th gives 120 and bursts the
            // back instead. The casts keep the division from being done in integers.
            shaderValue = static_cast<float>(count - maxItemCountBeforeBlend) /
                          static_cast<float>(truckExplosionCapacity - maxItemCountBeforeBlend) * 100.f;
            if (count > truckExplosionCapacity) {
                // Sent before the burst so that TakeUntil ends this subscription: later items
                // neither bulge the back nor burst it a second time.
                truckExploded.OnNext(rx::Unit{});
                ExplodeTruckBack();
                return;
            }
            BulgeTruckBack();
        })
        .AddTo(Object());
}

void Truck::UpdateFilledPercent() {
    itemCount.AsObservable()
        .Subscribe([this](int count) {
            // Not capped, and still updated after a burst: 11 items in a truck for 10 make 110.
            filledPercent = static_cast<float>(count) / static_cast<float>(truckExplosionCapacity) * 100.f;
        })
        .AddTo(Object());
}

// The collider takes the baked shape, so that the back's walls bulge with the mesh.
void Truck::BulgeTruckBack() {
    // The blend shape weight runs from 0 to 100 and the material property from 0 to 1, hence the
    // division below. The weight must be set before BakeMesh, which captures the current
    // deformation. Baking into a new mesh leaves the shared one unchanged.
    truckBackMesh->SetBlendShapeWeight(0, shaderValue);
    engine::TweenMaterialFloat(truckBackMaterial.Shared(), dangerProgressName, shaderValue / 100.f, 0.1f);
    auto baked = std::make_shared<engine::Mesh>();
    truckBackMesh->BakeMesh(*baked);
    truckBackCollider->SetSharedMesh(baked);
}

void Truck::ExplodeTruckBack() {
    solidTruckBack->SetActive(false);
    fracturedTruckBack->SetActive(true);
    const glm::vec3 center = explosionPoint->Position();
    for (engine::Collider* collider : engine::PhysicsWorld::Current().OverlapSphere(center, explosionRadius, explosionLayer)) {
        // Only bodies can be pushed.
        engine::Rigidbody* body = collider->AttachedRigidbody();
        if (!body) continue;
        const glm::vec3 offset = collider->Object()->Position() - center;
        const float length = glm::length(offset);
        // A body right at the centre has no direction to go, so it gets no push rather than a
        // division by zero. Elsewhere the impulse is explosionForce whatever the distance.
        const glm::vec3 direction = length > 1e-05f ? offset / length : glm::vec3(0.f);
        body->AddForce(direction * explosionForce, engine::ForceMode::Impulse);
    }
    eventBus->Raise(std::make_shared<TruckUsedEvent>(true));
}

void Truck::DestroyWhenNewTruckSpawned() {
    // The first announcement is this truck's own arrival.
    eventBus->AsObservable<CameraPositionUpdatedEvent>()
        .Skip(1)
        .Delay(2)
        .Subscribe([this](const std::shared_ptr<const CameraPositionUpdatedEvent>&) { engine::SceneObject::Destroy(Object()); })
        .AddTo(Object());
}

// Reports once per truck. The fill is read when the delay ends, not when the request arrives, so
// items landing in between still count, as does the one that burst the back, whose fill is set
// only after the burst.
void Truck::PublishTruckFullnessStatus() {
    eventBus->AsObservable<NewTruckRequestedEvent>()
        .First()
        .Delay(1)
        .Subscribe([this](const std::shared_ptr<const NewTruckRequestedEvent>&) {
            eventBus->Raise(std::make_shared<TruckPouringFinishedEvent>(filledPercent));
        })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
