/*
 * Subscribes the label to LevelNumber, so the text is formatted anew with each number received;
 * AddTo binds the subscription to this object.
 */
#include "game/feedback/LevelNumberView.h"

#include "engine/core/Format.h"
#include "framework/ServiceLocator.h"
#include "game/flow/PlayedLevels.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(LevelNumberView)

void LevelNumberView::Start() {
    ServiceLocator::GetService<PlayedLevels>()
        ->LevelNumber.AsObservable()
        .Subscribe([this](int number) { levelText->text = engine::Format(format, number); })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
