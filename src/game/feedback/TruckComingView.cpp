/*
 * Shows and hides a waiting cue from the thrower's readiness signal. Start fetches the view and
 * services, then sets up two independent handlers: one for readiness and phase changes, one for
 * touches. Hiding is immediate, while showing waits out the delay.
 */
#include "game/feedback/TruckComingView.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "framework/TouchStreams.h"
#include "game/collect/CollectableItem.h"
#include "game/feedback/ThrowReadiness.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(TruckComingView)

void TruckComingView::Reflect(engine::FieldVisitor& fields) {
    fields("delay", delay)("shake", shake);
    if (delay < 0) throw std::invalid_argument("delay: must be 0 or more");
}

void TruckComingView::Start() {
    view = Object()->GetComponent<engine::UiView>();
    if (!view) return engine::Log::Error("TruckComingView on \"" + Object()->Name() + "\" needs a UiView on the same object");
    // Both handlers below use these pointers, so they are set first.
    eventBus = ServiceLocator::GetService<EventBus>();
    phases = ServiceLocator::GetService<GamePhaseManager>();
    HandleReadiness();
    HandleEarlyFinger();
}

void TruckComingView::HandleReadiness() {
    auto readiness = ObserveThrowReadiness(*eventBus);
    readiness.Filter([](bool ready) { return ready; }).Subscribe([this](bool) { view->Hide(); }).AddTo(Object());
    // A value passes only after `delay` seconds without a newer one: at 0.15, a false followed by
    // true 0.1 s later never shows the cue. TruckAwaited is asked after that wait, so it judges
    // the state at the time of showing.
    readiness.Throttle(delay)
        .Filter([this](bool ready) { return !ready && TruckAwaited(); })
        .Subscribe([this](bool) { view->Show(); })
        .AddTo(Object());
    // Leaving the pour phase hides the cue without waiting for a ready signal.
    phases->ObservePhase().Filter([](Phase p) { return p != Phase::Pour; }).Subscribe([this](Phase) { view->Hide(); }).AddTo(Object());
}

void TruckComingView::HandleEarlyFinger() {
    TouchStreams::OnFingerDownAsObservable()
        .Filter([this](const engine::Finger&) { return view->IsVisible() && shake; })
        .Subscribe([this](const engine::Finger&) { shake->Restart(); })
        .AddTo(Object());
}

// After the last throw the collected count is 0, so a release then brings up no cue.
bool TruckComingView::TruckAwaited() const {
    return phases->CurrentPhase() == Phase::Pour && CollectableItem::CollectedItemCountOnScene().Value() > 0;
}

}  // namespace GameAssets::Scripts
