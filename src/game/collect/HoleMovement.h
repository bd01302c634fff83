#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/EventBus.h"
#include "framework/UpgradeSetup.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// Moves the hole on the ground plane with the floating joystick during the collect
/// phase, at the speed of the hole-speed upgrade level; shows the joystick only then.
class HoleMovement : public engine::Component {
    HOLE_COMPONENT(HoleMovement)
public:
    /// Factor on every step, on top of `speed`.
    float speedMultiplier = 1;
    /// The hole-speed upgrade, whose purchases change the speed at once.
    engine::AssetRef<TavixToolbox::Runtime::TavixToolboxAssembly::UpgradeSetup> upgradeSetup;
    engine::Ref<engine::FloatingJoystick> joystick;
    /// Current base speed, world units per second.
    float speed = 0;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void ObserveSpeedUpgrade();
    void MoveHoleWithJoystick();
    void HandleJoystickActivation();
    void UpdateSpeed();
    void MoveOneFrame();

    std::shared_ptr<GamePhaseManager> gamePhaseManager;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
};

}  // namespace GameAssets::Scripts
