#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiView.h"
#include "game/flow/Phase.h"
#include "rx/Observable.h"

namespace GameAssets::Scripts {

class FirstTimeHints;

/// A hint for a player who has not yet done what it says, on the UI view of its own
/// object: "DragToMove" shows when a collect phase begins and goes once `hole` has first
/// moved; "HoldToPour" shows in a pour phase once the first truck stands in view (the
/// camera has reached it and finished its move) and goes at the first throw, or never shows
/// when that throw comes first. Once gone it is marked seen in FirstTimeHints and never
/// shows again in the run.
class FirstTimeHint : public engine::Component {
    HOLE_COMPONENT(FirstTimeHint)
public:
    /// FirstTimeHints::DragToMove or FirstTimeHints::HoldToPour.
    std::string hint = "DragToMove";
    /// The hole whose first move ends "DragToMove".
    engine::Ref<engine::SceneObject> hole;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("hint", hint)("hole", hole); }

private:
    using Moment = std::function<rx::Observable<rx::Unit>()>;
    /// In `phase`, shows the hint at the first value of `shown` (at once when empty) until
    /// `done` gives its first value; both are made when the phase begins.
    void HandleHint(Phase phase, Moment shown, Moment done);
    rx::Observable<rx::Unit> HoleMoved() const;
    static rx::Observable<rx::Unit> FirstThrow();

    engine::UiView* view = nullptr;
    std::shared_ptr<FirstTimeHints> hints;
};

}  // namespace GameAssets::Scripts
