#pragma once

#include <memory>

#include "engine/effects/TweenAnimation.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiView.h"
#include "framework/EventBus.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// The cue that the next truck is on its way: the UI view on its own object shows in the
/// pour phase once the thrower has stopped taking holds for `delay` seconds (a release, a
/// burst) while items are left to throw, and hides as soon as it takes them again. A finger
/// going down while it shows (a hold that starts nothing) replays `shake`.
class TruckComingView : public engine::Component {
    HOLE_COMPONENT(TruckComingView)
public:
    /// Seconds of not taking holds before the cue shows (the first truck is ready in a frame).
    float delay = 0.15f;
    /// Optional; replayed by a finger going down while the cue shows.
    engine::Ref<engine::TweenAnimation> shake;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void HandleReadiness();
    void HandleEarlyFinger();
    bool TruckAwaited() const;

    engine::UiView* view = nullptr;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
    std::shared_ptr<GamePhaseManager> phases;
};

}  // namespace GameAssets::Scripts
