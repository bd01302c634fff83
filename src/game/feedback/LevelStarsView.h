#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/flow/LevelGoal.h"

namespace GameAssets::Scripts {

/// The end card's star row: when it starts (the card shows after the level was graded) and
/// at every later grading it lights one star image per star earned, writes the result and
/// what the next star needed, and on a missed goal turns the card's title to the failed one.
/// A level without a goal (or without a target) hides the row.
class LevelStarsView : public engine::Component {
    HOLE_COMPONENT(LevelStarsView)
public:
    engine::Ref<LevelGoal> levelGoal;
    /// The row itself: hidden when the level has no target.
    engine::Ref<engine::SceneObject> starRow;
    /// The three star images, first to last.
    engine::RefList<engine::UiImage> stars;
    engine::AssetRef<engine::Sprite> earnedSprite;
    engine::AssetRef<engine::Sprite> missingSprite;
    engine::Ref<engine::TextLabel> resultText;
    engine::Ref<engine::TextLabel> titleText;
    std::string failedTitle = "LEVEL FAILED";
    glm::vec3 failedColor{1.f, 0.45f, 0.4f};
    /// {0}: the result (a percentage, or a count of items), {1}: what the next star needs.
    std::string worthFormat = "{0:F0}% SWALLOWED - NEXT STAR {1:F0}%";
    std::string itemsFormat = "{0:F0} ITEMS - NEXT STAR {1:F0}";
    /// {0}: the result, once every star is earned.
    std::string worthAllFormat = "{0:F0}% SWALLOWED - ALL STARS!";
    std::string itemsAllFormat = "{0:F0} ITEMS - ALL STARS!";

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void ShowGrade(int earned, bool passed);
};

}  // namespace GameAssets::Scripts
