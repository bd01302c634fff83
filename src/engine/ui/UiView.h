#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "rx/Subject.h"

namespace engine {

/// A screen or panel that is shown and hidden with an animation on the frame clock.
/// Show animates Progress from where it is up to 1, Hide down to 0. A hidden view (and
/// everything under it) is neither drawn nor clickable, but its object stays active, so
/// the components on it keep running (the views that drive their own view sit there).
/// Calling Show during a hide (or Hide during a show) turns the
/// animation round from its current progress, raising the new start moment, and the
/// end moment of the interrupted direction is never raised.
///
/// Timing: the animation moves in the update steps of the frames after the call
/// (the progress read in the frame of the call is unchanged); a duration ≤ 0 finishes
/// inside the call. A view starts shown (Progress 1) when `startVisible` and its
/// object is active, else it starts hidden.
class UiView : public Component {
    HOLE_COMPONENT(UiView)
public:
    /// Seconds the show animation takes from 0 to 1.
    float showDuration = 0.3f;
    /// Seconds the hide animation takes from 1 to 0.
    float hideDuration = 0.3f;
    /// Seconds after the view became fully visible at which it hides by itself; ≤ 0: never.
    float autoHideAfter = 0.f;
    bool startVisible = true;

    /// Starts showing (or keeps showing); nothing new when already showing or shown.
    void Show();
    /// Starts hiding (or keeps hiding); nothing new when already hiding or hidden.
    void Hide();
    /// True from Show until Hide: the view is showing or shown.
    bool IsVisible() const { return phase == Phase::Showing || phase == Phase::Visible; }
    /// Whether no view on `object` or above it is hidden (drawing and clicks ask this).
    static bool ShownInHierarchy(const SceneObject& object);
    /// 0 hidden … 1 fully shown, linear in time; the window maps it to alpha and scale.
    float Progress() const { return progress; }

    /// Show started (raised inside Show).
    rx::Observable<rx::Unit> OnShowStarted() const { return showStarted.AsObservable(); }
    /// Show finished: Progress reached 1.
    rx::Observable<rx::Unit> OnVisible() const { return visible.AsObservable(); }
    /// Hide started (raised inside Hide).
    rx::Observable<rx::Unit> OnHideStarted() const { return hideStarted.AsObservable(); }
    /// Hide finished: Progress reached 0.
    rx::Observable<rx::Unit> OnHidden() const { return hidden.AsObservable(); }

    void Awake() override;
    void Update() override;
    void Reflect(FieldVisitor& fields) override;

private:
    enum class Phase { Hidden, Showing, Visible, Hiding };
    /// Moves the animation to frame time `now` and finishes it when it has arrived.
    void Advance(double now);

    Phase phase = Phase::Visible;
    float progress = 1.f;
    /// Frame time at which the running animation would have been at its start.
    double animationStart = 0;
    double visibleSince = 0;
    rx::Subject<rx::Unit> showStarted;
    rx::Subject<rx::Unit> visible;
    rx::Subject<rx::Unit> hideStarted;
    rx::Subject<rx::Unit> hidden;
};

}  // namespace engine
