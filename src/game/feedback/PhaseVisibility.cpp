/*
 * Maps each phase to one of four flags and shows or hides the UiView on the same object
 * accordingly. Without that view Start logs an error and subscribes to nothing.
 */
#include "game/feedback/PhaseVisibility.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(PhaseVisibility)

void PhaseVisibility::Reflect(engine::FieldVisitor& fields) {
    fields("visibleInCollect", visibleInCollect)("visibleInCollectEnded", visibleInCollectEnded);
    fields("visibleInPour", visibleInPour)("visibleInPourEnded", visibleInPourEnded);
}

bool PhaseVisibility::VisibleIn(Phase phase) const {
    switch (phase) {
        case Phase::Collect: return visibleInCollect;
        case Phase::CollectEnded: return visibleInCollectEnded;
        case Phase::Pour: return visibleInPour;
        // Leaves the switch for the final return, which also gives a result for a value outside
        // the enum. With no default label, compilers can warn when a new phase isn't handled.
        case Phase::PourEnded: break;
    }
    return visibleInPourEnded;
}

void PhaseVisibility::Start() {
    auto* view = Object()->GetComponent<engine::UiView>();
    if (!view) {
        engine::Log::Error("PhaseVisibility on \"" + Object()->Name() + "\" needs a UiView on the same object");
        return;
    }
    ServiceLocator::GetService<GamePhaseManager>()
        ->ObservePhase()
        .Map([this](Phase phase) { return VisibleIn(phase); })
        .Subscribe([view](bool visible) { visible ? view->Show() : view->Hide(); })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
