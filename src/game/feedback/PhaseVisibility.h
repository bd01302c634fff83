#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiView.h"
#include "game/flow/Phase.h"

namespace GameAssets::Scripts {

/// Shows the UI view on its own object in the phases ticked here and hides it in the
/// others, so that each phase's HUD shows only what matters then (the countdown is gone
/// while pouring).
class PhaseVisibility : public engine::Component {
    HOLE_COMPONENT(PhaseVisibility)
public:
    bool visibleInCollect = true;
    bool visibleInCollectEnded = true;
    bool visibleInPour = true;
    bool visibleInPourEnded = true;

    /// Whether the view is wanted in `phase`.
    bool VisibleIn(Phase phase) const;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;
};

}  // namespace GameAssets::Scripts
