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
/// moved; "HoldToPour" shows when a pour phase begins and goes at the first throw. Once
/// gone it is marked seen in FirstTimeHints and never shows again in the run.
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
    /// Shows the hint in `phase` until `done` (made when the phase begins) gives its first value.
    void HandleHint(Phase phase, std::function<rx::Observable<rx::Unit>()> done);
    rx::Observable<rx::Unit> HoleMoved() const;
    static rx::Observable<rx::Unit> FirstThrow();

    engine::UiView* view = nullptr;
    std::shared_ptr<FirstTimeHints> hints;
};

}  // namespace GameAssets::Scripts
