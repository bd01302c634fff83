#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// The view between the phases: shown when the countdown has run out; once it has
/// hidden (by its own authored behaviour) it starts the pour phase if an item waits
/// to be thrown, else it ends the phase and loads the same level again. With a
/// `nothingSwallowedText`, `message` says it in place of its authored words when nothing
/// waits as the view shows.
class TransitionView : public engine::Component {
    HOLE_COMPONENT(TransitionView)
public:
    /// Optional; the view's words.
    engine::Ref<engine::TextLabel> message;
    /// What `message` says when the collect phase ended with nothing swallowed; empty: its own words.
    std::string nothingSwallowedText;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("message", message)("nothingSwallowedText", nothingSwallowedText); }

private:
    void HandleActivation();
    void MoveOn();
    bool CanMoveToNextPhase() const;
    void UpdateMessage();

    engine::UiView* uiView = nullptr;
    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
