/*
 * Runs a one-time hint as a small stream of steps, rebuilt at each entry into its phase. Start
 * picks the phase and the two conditions that show and finish the hint; HandleHint joins them and
 * drives the view. FirstTimeHints keeps what was seen and is asked again at every entry, so a
 * finished hint stays away.
 */
#include "game/feedback/FirstTimeHint.h"

#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/feedback/ThrowReadiness.h"
#include "game/flow/FirstTimeHints.h"
#include "game/flow/GamePhaseManager.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(FirstTimeHint)

namespace {
// A hole that has moved less than this (world units) has not moved.
constexpr float stillDistance = 0.05f;
}  // namespace

void FirstTimeHint::Start() {
    view = Object()->GetComponent<engine::UiView>();
    hints = ServiceLocator::GetService<FirstTimeHints>();
    // The handlers use the view without testing it, so nothing is subscribed when it is missing.
    if (!view) return engine::Log::Error("FirstTimeHint on \"" + Object()->Name() + "\" needs a UiView on the same object");
    if (hint == FirstTimeHints::DragToMove) return HandleHint(Phase::Collect, {}, [this] { return HoleMoved(); });
    if (hint == FirstTimeHints::HoldToPour) {
        // The condition runs later, when a pour phase begins, so the lambda holds its own shared
        // pointer to the bus.
        auto bus = ServiceLocator::GetService<EventBus>();
        return HandleHint(Phase::Pour, [bus] { return TruckInView(*bus); }, [] { return FirstThrow(); });
    }
    engine::Log::Error("FirstTimeHint on \"" + Object()->Name() + "\": no hint named \"" + hint + "\"");
}

void FirstTimeHint::HandleHint(Phase phase, Moment shown, Moment done) {
    enum class Step { Show, Done };
    auto phases = ServiceLocator::GetService<GamePhaseManager>();
    const auto phaseLeft = phases->ObservePhase().Filter([phase](Phase p) { return p != phase; });
    phases->ObservePhase()
        .Filter([phase, this](Phase p) { return p == phase && !hints->HasSeen(hint); })
        .Do([this, shown](Phase) {
            if (!shown) view->Show();
        })
        .Map([shown, done, phaseLeft](Phase) {
            // Called before `shown`, so a baseline taken inside `done` dates from the start of the
            // phase. Leaving the phase stops the wait with no Done step, and the hint is then not
            // marked seen.
            const auto finished = done().TakeUntil(phaseLeft).First();
            const auto steps = finished.Map([](rx::Unit) { return Step::Done; });
            if (!shown) return steps;
            // Subscribed first, the showing ends before the done step is delivered.
            return shown().TakeUntil(finished).TakeUntil(phaseLeft).First().Map([](rx::Unit) { return Step::Show; }).Merge(steps);
        })
        .Switch()
        .Subscribe([this](Step step) {
            if (step == Step::Show) return view->Show();
            hints->MarkSeen(hint);
            view->Hide();
        })
        .AddTo(Object());
    // A phase that ends before the player did it takes the hint away; the next one brings it back.
    phaseLeft.Subscribe([this](Phase) { view->Hide(); })
        .AddTo(Object());
}

rx::Observable<rx::Unit> FirstTimeHint::HoleMoved() const {
    // The reference and the starting point are copied into the filter, which gives each phase its
    // own baseline. With no hole set, no value comes and the hint stays until the phase ends.
    const engine::Ref<engine::SceneObject> watched = hole;
    const glm::vec3 from = watched ? watched->Position() : glm::vec3(0.f);
    // This measures the straight distance from the start, not the path travelled: swaying 0.03 to
    // either side never counts, 0.06 away does.
    return rx::EveryUpdate().Filter([watched, from](rx::Unit) { return watched && glm::length(watched->Position() - from) > stillDistance; });
}

rx::Observable<rx::Unit> FirstTimeHint::FirstThrow() {
    // Only a count below this baseline is a throw: from 12, a change to 11 passes and a change to
    // 13 does not.
    const int before = CollectableItem::CollectedItemCountOnScene().Value();
    return CollectableItem::CollectedItemCountOnScene().AsObservable().Filter([before](int count) { return count < before; }).Map([](int) {
        return rx::Unit{};
    });
}

}  // namespace GameAssets::Scripts
