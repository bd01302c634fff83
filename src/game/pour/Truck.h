#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/EventBus.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace GameAssets::Scripts {

/// One truck of the pour line. It counts every item that lands in its open back (once per
/// item) and announces its money worth; from `maxItemCountBeforeBlend` items on the back
/// bulges and glows toward danger, and the item after `truckExplosionCapacity` bursts it,
/// pushing the bodies around. It reports its fill 1 s after the first new-truck request
/// it hears, and removes itself 2 s after the camera has arrived at the next truck.
class Truck : public engine::Component {
    HOLE_COMPONENT(Truck)
public:
    /// An item entering it has landed.
    engine::Ref<engine::BoxCollider> itemTrigger;
    int maxItemCountBeforeBlend = 5;
    /// Above 0 and above maxItemCountBeforeBlend.
    int truckExplosionCapacity = 10;
    engine::Ref<engine::SceneObject> solidTruckBack;
    engine::Ref<engine::SceneObject> fracturedTruckBack;
    engine::Ref<engine::SceneObject> explosionPoint;
    float explosionForce = 10;
    float explosionRadius = 3;
    /// Layers whose bodies the burst pushes.
    int explosionLayer = engine::Layers::AllMask;
    /// The back's authored material; each truck draws with a copy of its own (made when
    /// the truck is created), whose "_Danger_Progress" goes from 0 to 1.
    engine::AssetRef<engine::Material> truckBackMaterial;

    void Awake() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

    /// Items landed in this truck: the count now at once, then every change.
    rx::Observable<int> ObserveItemCount() const { return itemCount.AsObservable(); }

private:
    void ObservePouredItems();
    void ObserveLandedItems();
    void UpdateBulge();
    void UpdateFilledPercent();
    void BulgeTruckBack();
    void ExplodeTruckBack();
    void DestroyWhenNewTruckSpawned();
    void PublishTruckFullnessStatus();
    /// Gives this truck a material of its own in place of the authored one, on the truck
    /// and on every renderer of its parts that draws with it.
    void TakeOwnBackMaterial();

    rx::ReactiveProperty<int> itemCount{0};
    engine::SkinnedMeshRenderer* truckBackMesh = nullptr;
    engine::MeshCollider* truckBackCollider = nullptr;
    float shaderValue = 0;
    float filledPercent = 0;
    static const int DangerProgress;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
    rx::Subject<rx::Unit> truckExploded;
};

}  // namespace GameAssets::Scripts
