/*
 * Runs the main menu and upgrade menu views inside real level loads and checks what they switch on
 * and off as the game reaches its main menu, starts playing and loads again. The fixture registers
 * one scene builder for levels 1 to 3, and each build reassigns the menu, upgrades and button
 * pointers. A test therefore reads them only after StartUp, and steps frames after a load before
 * it uses them again.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "game/GameFixture.h"
#include "game/flow/MainMenuView.h"
#include "game/menus/UpgradeMenuView.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

// Every level scene carries a main menu with its play button and an upgrade menu.
class MenuTest : public testing_support::GameFixture {
protected:
    MenuTest() {
        for (int level = 1; level <= 3; ++level)
            builders[level] = [this](engine::Scene& scene) {
                menu = engine::SceneObject::Create("MainMenu", &scene);
                // The menu and the button start switched off, so finding them on later proves that
                // the view did it.
                menu->SetActive(false);
                auto* buttonObject = engine::SceneObject::Create("PlayButton", &scene);
                button = buttonObject->AddComponent<engine::UiButton>();
                button->interactable = false;
                auto* view = engine::SceneObject::Create("MenuView", &scene)->AddComponent<MainMenuView>();
                view->playButton = button;
                view->mainMenu = menu;
                upgrades = engine::SceneObject::Create("UpgradeMenu", &scene);
                engine::SceneObject::Create("UpgradeMenuView", &scene)->AddComponent<UpgradeMenuView>()->upgradeMenu = upgrades;
            };
    }
    engine::SceneObject* menu = nullptr;
    engine::SceneObject* upgrades = nullptr;
    engine::UiButton* button = nullptr;
};

TEST_F(MenuTest, MenusShowAfterEveryLoadAndHideInGame) {
    StartUp();
    StepFrames(3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(menu->ActiveSelf());
        EXPECT_TRUE(button->interactable);
        EXPECT_TRUE(upgrades->ActiveSelf());
        game()->StartGame();
        EXPECT_FALSE(upgrades->ActiveSelf());
        // The load builds the scene anew, so the second round checks fresh objects through the
        // reassigned pointers.
        game()->LoadLevel();
        StepFrames(3);
    }
}

TEST_F(MenuTest, PlayStartsInGameBeforeCollectAndOnlyOnce) {
    StartUp();
    StepFrames(3);
    const auto from = records.size();
    EXPECT_TRUE(button->Click());
    EXPECT_FALSE(button->Click()) << "the button is no longer interactable";
    // The order matters: the game is already InGame when the collect phase begins, and the refused
    // second click adds no records.
    EXPECT_EQ(RecordsSince(from), (std::vector<std::string>{"Before", "After MainMenu>InGame", "phase Collect"}));
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_EQ(phases()->TimeRemaining().Value(), phases()->GetMaxTime());
}

}  // namespace
