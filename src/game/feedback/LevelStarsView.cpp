#include "game/feedback/LevelStarsView.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameEventRecords.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(LevelStarsView)

void LevelStarsView::Reflect(engine::FieldVisitor& fields) {
    fields("levelGoal", levelGoal)("starRow", starRow)("stars", stars)("earnedSprite", earnedSprite);
    fields("missingSprite", missingSprite)("resultText", resultText)("titleText", titleText)("failedTitle", failedTitle);
    fields("failedColor", failedColor)("worthFormat", worthFormat)("itemsFormat", itemsFormat);
    fields("worthAllFormat", worthAllFormat)("itemsAllFormat", itemsAllFormat);
    // The formats are filled at run time: a bad one is a fault of the file.
    const std::pair<const char*, const std::string*> formats[] = {
        {"worthFormat", &worthFormat}, {"itemsFormat", &itemsFormat}, {"worthAllFormat", &worthAllFormat}, {"itemsAllFormat", &itemsAllFormat}};
    for (const auto& [name, format] : formats) try {
            engine::Format(*format, 0.f, 0.f);
        } catch (const std::invalid_argument& problem) {
            throw std::invalid_argument(std::string(name) + ": " + problem.what());
        }
}

void LevelStarsView::Start() {
    const bool hasTarget = levelGoal && levelGoal->HasTarget();
    if (starRow) starRow->SetActive(hasTarget);
    if (!hasTarget) return;
    // The card is shown once the level has been graded, and may start only then.
    ShowGrade(levelGoal->Stars(), levelGoal->Passed());
    ServiceLocator::GetService<EventBus>()
        ->AsObservable<LevelGradedEvent>()
        .Subscribe([this](const std::shared_ptr<const LevelGradedEvent>& graded) { ShowGrade(graded->Stars, graded->Passed); })
        .AddTo(Object());
}

void LevelStarsView::ShowGrade(int earned, bool passed) {
    int place = 0;
    for (auto& star : stars)
        if (star) star->sprite = place++ < earned ? earnedSprite : missingSprite;
    if (!passed && titleText) {
        titleText->text = failedTitle;
        titleText->color = failedColor;
    }
    if (!resultText) return;
    const bool worth = levelGoal->target == GoalTarget::Worth;
    // A share is shown as a whole percentage, rounded down so that it never reads as the next star's.
    const float scale = worth ? 100.f : 1.f;
    const float result = std::floor(levelGoal->Result() * scale + 1e-3f);
    const auto next = levelGoal->NextStar();
    resultText->text = next ? engine::Format(worth ? worthFormat : itemsFormat, result, *next * scale)
                            : engine::Format(worth ? worthAllFormat : itemsAllFormat, result);
}

}  // namespace GameAssets::Scripts
