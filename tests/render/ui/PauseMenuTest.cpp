#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ui/PauseMenu.h"
#include "render/ui/ScreenLayout.h"

namespace {

using render::PauseMenu;
using render::PointerEvent;

const render::ScreenLayout layout(1280, 720);

PauseMenu::Choice Tap(PauseMenu& menu, glm::vec2 at) {
    menu.Handle(PointerEvent{PointerEvent::Kind::Down, PointerEvent::Source::Mouse, 0, at}, layout);
    return menu.Handle(PointerEvent{PointerEvent::Kind::Up, PointerEvent::Source::Mouse, 0, at}, layout);
}

const char* Name(PauseMenu::Choice choice) {
    switch (choice) {
        case PauseMenu::Choice::None: return "";
        case PauseMenu::Choice::Resume: return "resume";
        case PauseMenu::Choice::Restart: return "restart";
        case PauseMenu::Choice::NewGame: return "new game";
        case PauseMenu::Choice::Quit: return "quit";
        case PauseMenu::Choice::ToggleKeepProgress: return "keep progress";
        case PauseMenu::Choice::ToggleSound: return "sound";
        case PauseMenu::Choice::VolumeDown: return "quieter";
        case PauseMenu::Choice::VolumeUp: return "louder";
    }
    return "?";
}

// What a tap does at each height down the middle of the window, from a freshly opened menu
// (after `before`, when given): the distinct answers, top to bottom, and where the question first showed.
struct Sweep {
    std::vector<std::string> answers;
    float asked = -1;
};
Sweep SweepDown(PauseMenu& menu, float before = -1) {
    Sweep sweep;
    for (float y = 0; y < 720; y += 2) {
        menu.Open();
        if (before >= 0) Tap(menu, {640, before});
        const bool wasAsking = menu.IsConfirming();
        std::string answer = Name(Tap(menu, {640, y}));
        if (answer.empty() && menu.IsConfirming() && !wasAsking) answer = "asks";
        if (answer.empty() && wasAsking && !menu.IsConfirming()) answer = "goes back";
        if (answer == "asks" && sweep.asked < 0) sweep.asked = y;
        if (!answer.empty() && (sweep.answers.empty() || sweep.answers.back() != answer)) sweep.answers.push_back(answer);
    }
    return sweep;
}

TEST(PauseMenu, OffersNewGameOnlyWhenProgressIsKept) {
    PauseMenu plain;
    EXPECT_EQ(SweepDown(plain).answers, (std::vector<std::string>{"resume", "restart", "quit", "sound"}));
    PauseMenu keeping(true);
    EXPECT_EQ(SweepDown(keeping).answers, (std::vector<std::string>{"resume", "restart", "asks", "quit", "sound"}));
}

TEST(PauseMenu, NewGameAsksFirstAndNoGoesBack) {
    PauseMenu menu(true);
    const float newGame = SweepDown(menu).asked;
    ASSERT_GE(newGame, 0);
    EXPECT_EQ(SweepDown(menu, newGame).answers, (std::vector<std::string>{"new game", "goes back"}));
    menu.Open();
    Tap(menu, {640, newGame});
    ASSERT_TRUE(menu.IsConfirming());
    menu.Close();
    menu.Open();
    EXPECT_FALSE(menu.IsConfirming()) << "the question does not outlive the menu";
}

TEST(PauseMenu, VolumeStepsByTenthsWithinNothingAndFull) {
    struct Case {
        float volume;
        PauseMenu::Choice choice;
        float stepped;
    };
    using C = PauseMenu::Choice;
    for (const Case c : {Case{0.8f, C::VolumeUp, 0.9f}, Case{0.8f, C::VolumeDown, 0.7f}, Case{1.f, C::VolumeUp, 1.f},
                         Case{0.f, C::VolumeDown, 0.f}, Case{0.1f, C::VolumeDown, 0.f}, Case{0.74f, C::VolumeUp, 0.8f},
                         Case{0.5f, C::Resume, 0.5f}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_FLOAT_EQ(PauseMenu::SteppedVolume(c.volume, c.choice), c.stepped);
    }
    float volume = 1.f;
    for (int i = 0; i < 10; ++i) volume = PauseMenu::SteppedVolume(volume, C::VolumeDown);
    EXPECT_EQ(volume, 0.f) << "ten steps down from full reach exactly nothing";
}

}  // namespace
