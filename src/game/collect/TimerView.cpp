/*
 * Binds the countdown held by GamePhaseManager to a label, a fill and a warning animation. Start
 * needs the manager first, then sets up four independent subscriptions: visibility by phase,
 * refresh on upgrade, the running display and the low-time warning. The time itself is only read
 * here, while maxTime is a local copy that scales the fill.
 */
#include "game/collect/TimerView.h"

#include "engine/core/Format.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(TimerView)

void TimerView::Reflect(engine::FieldVisitor& fields) {
    fields("timer", timer)("filler", filler)("tweenAnimation", tweenAnimation)("upgradeSetup", upgradeSetup);
}

void TimerView::Start() {
    gamePhaseManager = ServiceLocator::GetService<GamePhaseManager>();
    ActivateTimer();
    ObserveTimerUpgrade();
    UpdateTimer();
    HandleTweenAnimation();
}

void TimerView::ShowSeconds(float seconds) { timer->text = engine::Format("{0:F1}", seconds); }

void TimerView::ActivateTimer() {
    gamePhaseManager->ObservePhase()
        .Map([](Phase p) { return p != Phase::Pour; })
        .Subscribe([this](bool shown) { timer->Object()->SetActive(shown); })
        .AddTo(Object());
}

void TimerView::ObserveTimerUpgrade() {
    ObserveUpgradesOf(*ServiceLocator::GetService<EventBus>(), upgradeSetup.Get())
        .Subscribe([this](UpgradeSetup*) {
            // The copy must be renewed on a purchase, or the fill would be measured against the
            // old total.
            maxTime = gamePhaseManager->GetMaxTime();
            ShowSeconds(maxTime);
            filler->SetFillAmount(1);
        })
        .AddTo(Object());
}

void TimerView::UpdateTimer() {
    maxTime = gamePhaseManager->GetMaxTime();
    ShowSeconds(maxTime);
    auto manager = gamePhaseManager;
    // Shows the full time before Collect; from then on Switch follows the remaining time. With
    // maxTime 30 and 15 s left the fill is 0.5.
    manager->ObservePhase()
        .Filter([](Phase p) { return p == Phase::Collect; })
        .Map([manager](Phase) { return manager->TimeRemaining().AsObservable(); })
        .Switch()
        .Subscribe([this](float remaining) {
            ShowSeconds(remaining);
            filler->SetFillAmount(remaining / maxTime);
        })
        .AddTo(Object());
}

void TimerView::HandleTweenAnimation() {
    auto manager = gamePhaseManager;
    manager->ObservePhase()
        .Filter([](Phase p) { return p == Phase::Collect; })
        .DelayFrame(1)
        .Map([manager](Phase) { return manager->TimeRemaining().AsObservable(); })
        .Switch()
        .First([](float remaining) { return remaining <= 5; })
        .Subscribe([this, manager](float) {
            tweenAnimation->Restart();
            // A second watch, opened only once the warning runs, stops the animation when the time
            // reaches zero.
            manager->TimeRemaining()
                .AsObservable()
                .First([](float remaining) { return remaining <= 0; })
                .Subscribe([this](float) {
                    tweenAnimation->Pause();
                    timer->text = "0,0";
                })
                .AddTo(Object());
        })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
