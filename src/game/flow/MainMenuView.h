#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {
class Game;
}

namespace GameAssets::Scripts {

/// The level's main menu: shown on every MainMenu; its play button puts the game
/// InGame and then starts the collect phase. The only place where a level's play begins.
class MainMenuView : public engine::Component {
    HOLE_COMPONENT(MainMenuView)
public:
    engine::Ref<engine::UiButton> playButton;
    engine::Ref<engine::SceneObject> mainMenu;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("playButton", playButton)("mainMenu", mainMenu); }

private:
    void HandlePlayClick();
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::Game> game;
};

}  // namespace GameAssets::Scripts
