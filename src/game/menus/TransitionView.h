#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiView.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// The view between the phases: shown when the countdown has run out; once it has
/// hidden (by its own authored behaviour) it starts the pour phase if an item waits
/// to be thrown, else it ends the phase and loads the same level again.
class TransitionView : public engine::Component {
    HOLE_COMPONENT(TransitionView)
public:
    void Start() override;

private:
    void HandleActivation();
    void MoveOn();
    bool CanMoveToNextPhase() const;

    engine::UiView* uiView = nullptr;
    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
