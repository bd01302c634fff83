/*
 * Drives the hole from phase streams instead of a per-frame override. Start fetches the services
 * first, because the three subscriptions it then makes depend on them: one refreshes the speed on
 * upgrades, one runs MoveOneFrame while collecting, one toggles the joystick. Each is bound to
 * this object through AddTo.
 */
#include "game/collect/HoleMovement.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/UpgradableAttributes.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(HoleMovement)

void HoleMovement::Reflect(engine::FieldVisitor& fields) {
    fields("speedMultiplier", speedMultiplier)("upgradeSetup", upgradeSetup)("joystick", joystick);
}

void HoleMovement::Start() {
    gamePhaseManager = ServiceLocator::GetService<GamePhaseManager>();
    eventBus = ServiceLocator::GetService<EventBus>();
    ObserveSpeedUpgrade();
    MoveHoleWithJoystick();
    HandleJoystickActivation();
}

void HoleMovement::UpdateSpeed() {
    speed = ServiceLocator::GetService<UpgradableAttributeCurves>()->HoleSpeed.Evaluate(
        ServiceLocator::GetService<UpgradableAttributes>()->HoleSpeedLevel);
}

// Evaluates the speed once before subscribing, so the hole has its level's speed even if nothing
// is bought.
void HoleMovement::ObserveSpeedUpgrade() {
    UpdateSpeed();
    ObserveUpgradesOf(*eventBus, upgradeSetup.Get())
        .Subscribe([this](UpgradeSetup*) { UpdateSpeed(); })
        .AddTo(Object());
}

void HoleMovement::MoveHoleWithJoystick() {
    auto collectEnded = gamePhaseManager->ObservePhase().Filter([](Phase p) { return p == Phase::CollectEnded; });
    // Each Collect maps to a new per-frame stream that stops at CollectEnded; Switch drops the
    // previous one, so two streams never move the hole in the same frame.
    gamePhaseManager->ObservePhase()
        .Filter([](Phase p) { return p == Phase::Collect; })
        .Map([collectEnded](Phase) { return rx::EveryUpdate().TakeUntil(collectEnded); })
        .Switch()
        .Subscribe([this](rx::Unit) { MoveOneFrame(); })
        .AddTo(Object());
}

void HoleMovement::MoveOneFrame() {
    if (!joystick) return;
    // Scaling by the frame time keeps the pace independent of the frame rate: speed 4, a 0.02 s
    // frame and multiplier 1 give a step of 0.08, so a Horizontal of 0.5 moves x by 0.04. The
    // height is left alone.
    const float step = speed * engine::Time::DeltaTime() * speedMultiplier;
    const glm::vec3 p = Object()->Position();
    Object()->SetPosition({p.x + joystick->Horizontal() * step, p.y, p.z + joystick->Vertical() * step});
}

void HoleMovement::HandleJoystickActivation() {
    gamePhaseManager->ObservePhase()
        .Map([](Phase p) { return p == Phase::Collect; })
        .Subscribe([this](bool collecting) {
            if (joystick) joystick->Object()->SetActive(collecting);
        })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
