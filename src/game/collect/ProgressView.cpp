/*
 * Shows how much of the level has been collected, following the game phases. Entering Collect
 * fixes the total and starts HandleFiller, which feeds the collected count to ShowCollected in two
 * stretches, up to CollectEnded and again from Pour. The total stays fixed in between, so items
 * that later leave the scene do not change what 100% means.
 */
#include "game/collect/ProgressView.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/effects/Tweens.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(ProgressView)

void ProgressView::Start() {
    progressView = Object()->GetComponent<engine::UiView>();
    // Stored before the subscriptions, because HandleFiller uses it from inside one of them.
    gamePhaseManager = ServiceLocator::GetService<GamePhaseManager>();

    gamePhaseManager->ObservePhase()
        .Filter([](Phase p) { return p == Phase::Collect; })
        .Subscribe([this](Phase) {
            progressView->Show();
            // Obstacles are not there to be swallowed: the whole is what can be.
            collectableItemsOnSceneCount = CollectableItem::LooseItemCountOnScene().Value();
            engine::Log::Info(engine::Format("item count on scene {0}", collectableItemsOnSceneCount));
            // Comes after the total is taken, since ShowCollected divides by it.
            HandleFiller();
        })
        .AddTo(Object());

    gamePhaseManager->ObservePhase()
        .Filter([](Phase p) { return p == Phase::PourEnded; })
        .DelayFrame(1)
        .Subscribe([this](Phase) { progressView->Hide(); })
        .AddTo(Object());
}

void ProgressView::HandleFiller() {
    auto collected = CollectableItem::CollectedItemCountOnScene().AsObservable();
    collected.TakeUntil(gamePhaseManager->ObservePhase().Filter([](Phase p) { return p == Phase::CollectEnded; }))
        .Subscribe([this](int count) { ShowCollected(count); })
        .AddTo(Object());

    // Nothing is passed on between CollectEnded and Pour. The Pour phase is mapped to the count's
    // own stream, and Switch subscribes to it at that moment.
    gamePhaseManager->ObservePhase()
        .Filter([](Phase p) { return p == Phase::Pour; })
        .Map([collected](Phase) { return collected; })
        .Switch()
        .Subscribe([this](int count) { ShowCollected(count); })
        .AddTo(Object());
}

void ProgressView::ShowCollected(int collected) {
    // With no items at the start the share is shown as nothing collected, not as a division by zero.
    const float ratio = collectableItemsOnSceneCount > 0
                            ? static_cast<float>(collected) / static_cast<float>(collectableItemsOnSceneCount)
                            : 0.f;
    // With 20 items at the start, 5 collected give a ratio of 0.25: the bar eases there in 0.15
    // seconds, while the text reads 25% at once.
    engine::TweenFillAmount(filler.Get(), ratio, 0.15f);
    fillText->text = engine::Format("{0:F0}%", ratio * 100);
}

}  // namespace GameAssets::Scripts
