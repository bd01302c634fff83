/*
 * Runs a view through hidden, showing, visible and hiding on frame time. Show and Hide set the
 * phase and a start time, and Advance derives progress from that start and raises the end signals.
 * Update advances first, then applies the automatic hide.
 */
#include "engine/ui/UiView.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(UiView)

namespace {
// Frame times are sums of float frame lengths; this keeps a due moment from slipping a frame.
constexpr double arrivalTolerance = 1e-6;
}  // namespace

void UiView::Awake() {
    if (startVisible && Object()->ActiveSelf()) {
        // Advance never runs for a view that starts shown, so the automatic hide needs its
        // starting moment set here.
        visibleSince = Time::Now();
        return;
    }
    phase = Phase::Hidden;
    progress = 0.f;
}

void UiView::Show() {
    if (IsVisible()) return;
    const double now = Time::Now();
    phase = Phase::Showing;
    // Back-dates the start to match the current progress: at 0.4 with a duration of 0.3, it lies
    // 0.12 seconds ago. Phase and start are set before the signal, so a handler that calls Hide
    // finds consistent state.
    animationStart = now - progress * showDuration;
    showStarted.OnNext(rx::Unit{});
    Advance(now);
}

void UiView::Hide() {
    if (!IsVisible()) return;
    const double now = Time::Now();
    phase = Phase::Hiding;
    // The mirror case: progress 0.4 means 0.6 of the hide is already done, 0.18 seconds of 0.3.
    animationStart = now - (1.f - progress) * hideDuration;
    hideStarted.OnNext(rx::Unit{});
    Advance(now);
}

void UiView::Update() {
    const double now = Time::Now();
    Advance(now);
    if (phase == Phase::Visible && autoHideAfter > 0 && now - visibleSince >= autoHideAfter - arrivalTolerance) Hide();
}

void UiView::Advance(double now) {
    if (phase != Phase::Showing && phase != Phase::Hiding) return;
    const bool showing = phase == Phase::Showing;
    const float duration = showing ? showDuration : hideDuration;
    const double elapsed = now - animationStart;
    if (duration > 0 && elapsed < duration - arrivalTolerance) {
        const float part = static_cast<float>(elapsed / duration);
        progress = showing ? part : 1.f - part;
        return;
    }
    if (showing) {
        phase = Phase::Visible;
        progress = 1.f;
        visibleSince = now;
        visible.OnNext(rx::Unit{});
    } else {
        phase = Phase::Hidden;
        progress = 0.f;
        hidden.OnNext(rx::Unit{});
    }
}

bool UiView::ShownInHierarchy(const SceneObject& object) {
    // A view that is still hiding counts as shown; only the Hidden phase blocks.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* view = o->GetComponent<UiView>(); view && view->phase == Phase::Hidden) return false;
    return true;
}

void UiView::Reflect(FieldVisitor& fields) {
    fields("showDuration", showDuration)("hideDuration", hideDuration)("autoHideAfter", autoHideAfter);
    fields("startVisible", startVisible);
}

}  // namespace engine
