#pragma once

#include <memory>

#include "engine/effects/TweenAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"
#include "framework/UpgradeSetup.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// The collect countdown: the seconds left ("{0:F1}") and a fill that empties; a
/// low-time animation from 5 s on, "0,0" when the time is up. Hidden in the pour phase.
class TimerView : public engine::Component {
    HOLE_COMPONENT(TimerView)
public:
    engine::Ref<engine::TextLabel> timer;
    engine::Ref<engine::FillImage> filler;
    engine::Ref<engine::TweenAnimation> tweenAnimation;
    /// The collect-time upgrade.
    engine::AssetRef<TavixToolbox::Runtime::TavixToolboxAssembly::UpgradeSetup> upgradeSetup;
    /// The full collect time in seconds.
    float maxTime = 0;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void ActivateTimer();
    void ObserveTimerUpgrade();
    void UpdateTimer();
    void HandleTweenAnimation();
    void ShowSeconds(float seconds);

    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
