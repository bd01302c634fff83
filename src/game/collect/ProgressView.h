#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// The share of the level collected: collected items ÷ the loose items (obstacles left
/// out) that existed when the collect phase began, as a fill and a "{0:F0}%" text. Shown at Collect, frozen at
/// CollectEnded, follows the thrown items in the pour phase, hidden one frame after PourEnded.
class ProgressView : public engine::Component {
    HOLE_COMPONENT(ProgressView)
public:
    engine::Ref<engine::FillImage> filler;
    engine::Ref<engine::TextLabel> fillText;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("filler", filler)("fillText", fillText); }

private:
    void HandleFiller();
    void ShowCollected(int collected);

    engine::UiView* progressView = nullptr;
    int collectableItemsOnSceneCount = 0;
    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
