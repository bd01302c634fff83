/*
 * Bridges the collect and pour phases: the end of collecting shows the view, and its hiding
 * triggers MoveOn. Whether any item waits decides both the message at showing and the path taken
 * at hiding.
 */
#include "game/menus/TransitionView.h"

#include "engine/scene/SceneObject.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "framework/UiStreams.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(TransitionView)

void TransitionView::Start() {
    gamePhaseManager = ServiceLocator::GetService<GamePhaseManager>();
    uiView = Object()->GetComponent<engine::UiView>();
    HandleActivation();
}

void TransitionView::HandleActivation() {
    gamePhaseManager->ObservePhase()
        .Filter([](Phase p) { return p == Phase::CollectEnded; })
        .Subscribe([this](Phase) {
            // The words are set before Show, so the view does not appear with the old ones.
            UpdateMessage();
            uiView->Show();
            UiStreams::OnHiddenObservable(*uiView).Subscribe([this](rx::Unit) { MoveOn(); }).AddTo(Object());
        })
        .AddTo(Object());
}

void TransitionView::MoveOn() {
    // The items are counted again here; the answer found for the message is not kept.
    if (CanMoveToNextPhase()) {
        gamePhaseManager->StartPourPhase();
        return;
    }
    ServiceLocator::GetService<GamePhaseManager>()->EndPourPhase();
    ServiceLocator::GetService<Game>()->LoadLevel();
}

void TransitionView::UpdateMessage() {
    // Otherwise the words stay as they are: authored, or another view's (a cleared field's).
    if (message && !nothingSwallowedText.empty() && !CanMoveToNextPhase()) message->text = nothingSwallowedText;
}

// Waiting items are the children of the ThrowableItems object, so a single child is enough to
// pour.
bool TransitionView::CanMoveToNextPhase() const { return !ThrowableItems::Instance()->Object()->Children().empty(); }

}  // namespace GameAssets::Scripts
