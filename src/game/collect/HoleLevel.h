#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/Template.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/CurvedVariable.h"
#include "framework/EventBus.h"
#include "framework/UpgradeSetup.h"
#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

class HoleManager;
class GravitySource;

/// Turns swallowed items into growth: experience raises the hole's level up to
/// `maxLevel`; each level-up widens the opening and the pull, pulls the camera back,
/// lowers the item collider, shows a label and plays a particle; a ring material shows
/// the progress. A hole-size upgrade sets the size and the pull from the upgrade curve.
class HoleLevel : public engine::Component {
    HOLE_COMPONENT(HoleLevel)
public:
    /// Total experience for the next level, at the rate currentLevel ÷ maxLevel.
    TavixToolbox::Runtime::TavixToolboxAssembly::CurvedFloatVariable expRequirement;
    int maxLevel = 5;  // at least 1
    float initialHoleSize = 1;
    float holeSizeGain = 0.5f;
    engine::Ref<engine::ParticleEffect> holeSizeIncreasedParticle;
    float initialGravityRadius = 1;
    glm::vec3 zoomOutOnUpgrade{0.f, 1.f, -0.5f};
    engine::Ref<engine::BoxCollider> itemCollider;
    float pushDownColliderOnYAxisEachUpgrade = -0.1f;
    engine::Ref<engine::SceneObject> holeCap;
    engine::AssetRef<engine::Material> levelProgressMaterial;
    engine::AssetRef<engine::Template> levelUpFloatingText;
    float floatingTextYOffset = 1;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    /// The hole-size upgrade.
    engine::AssetRef<TavixToolbox::Runtime::TavixToolboxAssembly::UpgradeSetup> upgradeSetup;

    rx::ReactiveProperty<int> currentLevel{0};
    rx::ReactiveProperty<int> experience{0};
    int expRequiredForLevelUp = 0;
    int lastCollectedExpForLevelUp = 0;

    void Awake() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void ObserveFruitSwallow();
    void ObserveExperience();
    void ObserveLevel();
    void ObserveSizeUpgrade();
    void CalculateNextLevelExpRequirement();
    void AdjustInitialHoleSize();
    void SetHoleSize(float size);
    void IncreaseHoleSize(float holeSizeIncrease);
    void SetGravityRadius(float radius);
    void IncreaseGravityRadius(float increaseAmount);
    void ZoomOutCamera(bool isUpgraded);
    void PushDownCollider();
    void SpawnFloatingText();
    void ShowProgress(int gathered);
    void Grow();
    /// The countdown's end word owns the middle of the screen: the level-up word showing goes,
    /// and level-ups after the countdown show none.
    void ObserveCollectEnd();

    HoleManager* holeManager = nullptr;
    GravitySource* gravitySource = nullptr;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
    engine::Ref<engine::SceneObject> levelUpText;
    bool collectEnded = false;
    static int Progress1();
};

}  // namespace GameAssets::Scripts
