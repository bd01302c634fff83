/*
 * Drives the hole's growth from two sources, swallowed items and bought size upgrades.
 * ItemSwallowedEvent adds to `experience`; a value at or over the threshold raises `currentLevel`,
 * whose observer sets the next threshold and then enlarges hole, pull and camera distance. An
 * upgrade skips experience and level and writes the size and pull radius outright. Both paths end
 * in Grow. The results are written into HoleManager, GravitySource, the cap, the camera and the
 * ring material, so Awake must find the two sibling components before Start uses them.
 */
#include "game/collect/HoleLevel.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/effects/FloatingText.h"
#include "engine/effects/FloatingTextSpawner.h"
#include "engine/effects/Tweens.h"
#include "framework/ServiceLocator.h"
#include "game/collect/GravitySource.h"
#include "game/collect/HoleManager.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/UpgradableAttributes.h"
#include "rx/Sources.h"
#include "rx/Subject.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(HoleLevel)

int HoleLevel::Progress1() {
    // Looked up on the first call and kept; Awake makes that call early and ignores the result.
    static const int id = engine::Material::PropertyToID("_Progress");
    return id;
}

void HoleLevel::Reflect(engine::FieldVisitor& fields) {
    fields("expRequirement", expRequirement)("maxLevel", maxLevel)("initialHoleSize", initialHoleSize);
    fields("holeSizeGain", holeSizeGain)("holeSizeIncreasedParticle", holeSizeIncreasedParticle);
    fields("initialGravityRadius", initialGravityRadius)("zoomOutOnUpgrade", zoomOutOnUpgrade)("itemCollider", itemCollider);
    fields("pushDownColliderOnYAxisEachUpgrade", pushDownColliderOnYAxisEachUpgrade)("holeCap", holeCap);
    fields("levelProgressMaterial", levelProgressMaterial)("levelUpFloatingText", levelUpFloatingText);
    fields("floatingTextYOffset", floatingTextYOffset)("virtualCamera", virtualCamera)("upgradeSetup", upgradeSetup);
    // The level rate currentLevel ÷ maxLevel would be NaN or infinite below 1.
    if (maxLevel < 1) throw std::invalid_argument("maxLevel: must be at least 1");
}

void HoleLevel::Awake() {
    holeManager = Object()->GetComponent<HoleManager>();
    gravitySource = Object()->GetComponent<GravitySource>();
    Progress1();
}

void HoleLevel::Start() {
    eventBus = ServiceLocator::GetService<EventBus>();
    AdjustInitialHoleSize();
    // Must come before ObserveExperience: the threshold begins at 0, so an experience of 0 would
    // already count as a level-up.
    CalculateNextLevelExpRequirement();
    ObserveExperience();
    ObserveLevel();
    ObserveFruitSwallow();
    ObserveSizeUpgrade();
    ObserveCollectEnd();
}

void HoleLevel::ObserveCollectEnd() {
    ServiceLocator::GetService<GamePhaseManager>()
        ->ObservePhase()
        .Subscribe([this](Phase phase) {
            // True only during CollectEnded; the next phase sets it back to false.
            collectEnded = phase == Phase::CollectEnded;
            if (collectEnded && levelUpText) engine::SceneObject::Destroy(levelUpText.Get());
        })
        .AddTo(Object());
}

void HoleLevel::AdjustInitialHoleSize() {
    const float level = ServiceLocator::GetService<UpgradableAttributes>()->HoleSizeLevel;
    const float a = ServiceLocator::GetService<UpgradableAttributeCurves>()->HoleSize.Evaluate(level);
    holeManager->holeSize += a;
    holeCap->SetLocalScale(holeCap->LocalScale() + glm::vec3(a));
    // Gives at once what one animated upgrade zoom per level would add: level 3 with the default
    // step moves the camera by (0, 3, -1.5).
    virtualCamera->followOffset += zoomOutOnUpgrade * level;
}

void HoleLevel::CalculateNextLevelExpRequirement() {
    // The old threshold is saved before it is overwritten, because ShowProgress measures between
    // the two. With maxLevel 5, level 2 reads the curve at 0.4.
    lastCollectedExpForLevelUp = expRequiredForLevelUp;
    const float rate = static_cast<float>(currentLevel.Value()) / static_cast<float>(maxLevel);
    expRequiredForLevelUp = engine::SaturatedInt(expRequirement.Evaluate(rate));
    engine::Log::Info(engine::Format("exp required for next level : {0}", expRequiredForLevelUp));
}

void HoleLevel::ObserveFruitSwallow() {
    eventBus->AsObservable<ItemSwallowedEvent>()
        .Subscribe([this](const std::shared_ptr<const ItemSwallowedEvent>& e) {
            // The sum is made in 64 bits, so it cannot overflow before it is brought back to int.
            experience.SetValue(engine::SaturatedInt(std::int64_t{experience.Value()} + e->ExperienceGained));
        })
        .AddTo(Object());
}

void HoleLevel::ObserveExperience() {
    rx::Subject<rx::Unit> maxLevelReached;
    auto maxLevelSignal = maxLevelReached.AsObservable();

    // One experience value gives at most one level: with thresholds 10 and 20, a jump to 25 raises
    // one level, and the next waits for another value. The filter reads the threshold afresh each
    // time, so it sees the one set by ObserveLevel. Reaching maxLevel ends this subscription after
    // the last growth has been triggered.
    experience.AsObservable()
        .Filter([this](int gathered) { return gathered >= expRequiredForLevelUp; })
        .TakeUntil(maxLevelSignal)
        .Subscribe([this, maxLevelReached](int) mutable {
            engine::Log::Info("Level Up");
            currentLevel.SetValue(currentLevel.Value() + 1);
            if (currentLevel.Value() >= maxLevel) {
                maxLevelReached.OnNext(rx::Unit{});
                engine::Log::Info("Max Level reached");
            }
        })
        .AddTo(Object());

    // Waits a frame so that a level-up caused by the same value has moved both thresholds first.
    // The cut comes after the delay, so a value still waiting when the maximum is reached is
    // dropped, and the full ring set below is not overwritten by it.
    experience.AsObservable()
        .DelayFrame(1)
        .TakeUntil(maxLevelSignal)
        .Subscribe([this](int gathered) { ShowProgress(gathered); })
        .AddTo(Object());

    maxLevelSignal.DelayFrame(1)
        .Subscribe([this](rx::Unit) { levelProgressMaterial->SetFloat(Progress1(), 1.f); })
        .AddTo(Object());
}

void HoleLevel::ShowProgress(int gathered) {
    const float f = static_cast<float>(gathered - lastCollectedExpForLevelUp) /
                    static_cast<float>(expRequiredForLevelUp - lastCollectedExpForLevelUp);
    // Equal thresholds would divide by zero; the ring then stays where it is.
    if (!std::isfinite(f)) return;
    // With thresholds 10 and 20, 12 gathered gives 0.2 and takes 0.25 seconds; 11 gives 0.1 and
    // takes the shorter 0.1 seconds.
    engine::TweenMaterialFloat(levelProgressMaterial.Shared(), "_Progress", f, f <= 0.15f ? 0.1f : 0.25f);
}

void HoleLevel::ObserveLevel() {
    // The first value is the level held at subscription, not a level-up, so it is skipped.
    currentLevel.AsObservable()
        .Skip(1)
        .Subscribe([this](int) {
            CalculateNextLevelExpRequirement();
            IncreaseHoleSize(holeSizeGain);
            IncreaseGravityRadius(holeSizeGain);
            ZoomOutCamera(false);
            Grow();
        })
        .AddTo(Object());
}

void HoleLevel::ObserveSizeUpgrade() {
    ObserveUpgradesOf(*eventBus, upgradeSetup.Get())
        .Subscribe([this](UpgradeSetup*) {
            const float level = ServiceLocator::GetService<UpgradableAttributes>()->HoleSizeLevel;
            const float x = ServiceLocator::GetService<UpgradableAttributeCurves>()->HoleSize.Evaluate(level);
            // Absolute values, unlike the level-up path, which adds holeSizeGain to whatever is
            // there.
            SetHoleSize(x + initialHoleSize);
            SetGravityRadius(x + initialGravityRadius);
            ZoomOutCamera(true);
            Grow();
        })
        .AddTo(Object());
}

// The effects that close both a level-up and a size upgrade.
void HoleLevel::Grow() {
    PushDownCollider();
    SpawnFloatingText();
    if (holeSizeIncreasedParticle) holeSizeIncreasedParticle->Play();
}

void HoleLevel::SetHoleSize(float size) {
    holeManager->holeSize = size;
    holeCap->SetLocalScale(glm::vec3(size));
}

void HoleLevel::IncreaseHoleSize(float holeSizeIncrease) {
    engine::Log::Info(engine::Format("Hole size increased by {0}", holeSizeIncrease));
    holeManager->holeSize += holeSizeIncrease;
    holeCap->SetLocalScale(glm::vec3(holeManager->holeSize));
}

void HoleLevel::SetGravityRadius(float radius) { gravitySource->capsuleRadius = radius; }

void HoleLevel::IncreaseGravityRadius(float increaseAmount) { gravitySource->capsuleRadius += increaseAmount; }

void HoleLevel::ZoomOutCamera(bool isUpgraded) {
    // Twenty steps, 0.05 seconds apart, add up to one zoomOutOnUpgrade, or to (0, 1, -0.5) for a
    // level-up. Steps are added to the current offset, so overlapping zooms sum up instead of
    // replacing each other.
    const glm::vec3 step = isUpgraded ? zoomOutOnUpgrade / 20.f : glm::vec3(0.f, 0.05f, -0.025f);
    engine::Ref<engine::VirtualCamera> camera = virtualCamera;
    rx::Timer(0, 0.05)
        .Take(20)
        .Subscribe([camera, step](long) {
            if (camera) camera->followOffset += step;
        })
        .AddTo(Object());
}

void HoleLevel::PushDownCollider() {
    auto* colliderObject = itemCollider->Object();
    colliderObject->SetPosition(colliderObject->Position() + glm::vec3(0, pushDownColliderOnYAxisEachUpgrade, 0));
}

void HoleLevel::SpawnFloatingText() {
    if (!levelUpFloatingText || collectEnded) return;
    auto* text = engine::FloatingTextSpawner::ShowFloatingText(*levelUpFloatingText, Object()->Position() + glm::vec3(0, floatingTextYOffset, 0));
    // Kept so that ObserveCollectEnd can remove the label; a newer label takes the place of the
    // older one here.
    levelUpText = engine::Ref<engine::SceneObject>(text ? text->Object() : nullptr);
}

}  // namespace GameAssets::Scripts
