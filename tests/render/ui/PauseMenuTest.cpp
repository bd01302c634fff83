/*
 * Finds out what the pause menu does by tapping it rather than by knowing its layout. Tap sends a
 * press and a release, Name turns the choice into text, and SweepDown repeats this down the middle
 * of the window to list the buttons in order. Opening or leaving the New game question returns no
 * choice, so it is read from the change in IsConfirming. Other tests check the volume steps and
 * the button rectangles themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "render/ui/PauseMenu.h"
#include "render/ui/ScreenLayout.h"

namespace {

using render::PauseMenu;
using render::PointerEvent;

// The sweeps rely on this size: x = 640 is its middle and 720 its full height.
const render::ScreenLayout layout(1280, 720);

// The answer comes with the release, so what the press returns is dropped.
PauseMenu::Choice Tap(PauseMenu& menu, glm::vec2 at) {
    menu.Handle(PointerEvent{PointerEvent::Kind::Down, PointerEvent::Source::Mouse, 0, at}, layout);
    return menu.Handle(PointerEvent{PointerEvent::Kind::Up, PointerEvent::Source::Mouse, 0, at}, layout);
}

// None gives an empty string, which the sweep takes as "nothing chosen here".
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
    // Heights start at 0, so -1 can mean that no tap brought up the question.
    float asked = -1;
};
Sweep SweepDown(PauseMenu& menu, float before = -1) {
    Sweep sweep;
    for (float y = 0; y < 720; y += 2) {
        // Opening anew for each height keeps one tap's effect, such as a question left showing,
        // from changing what the next one does.
        menu.Open();
        if (before >= 0) Tap(menu, {640, before});
        const bool wasAsking = menu.IsConfirming();
        std::string answer = Name(Tap(menu, {640, y}));
        // A tap that brings up the question chooses nothing, so it is told by IsConfirming going
        // from false to true; going back is the reverse.
        if (answer.empty() && menu.IsConfirming() && !wasAsking) answer = "asks";
        if (answer.empty() && wasAsking && !menu.IsConfirming()) answer = "goes back";
        if (answer == "asks" && sweep.asked < 0) sweep.asked = y;
        // Neighbouring taps on one button fold into one entry: a button 52 pixels tall is hit
        // about 26 times. Gaps add nothing, so two buttons with the same answer in a row would
        // also show as one.
        if (!answer.empty() && (sweep.answers.empty() || sweep.answers.back() != answer)) sweep.answers.push_back(answer);
    }
    return sweep;
}

TEST(PauseMenu, OffersNewGameOnlyWhenProgressIsKept) {
    PauseMenu plain;
    // Only what the line x = 640 crosses is listed, which is why the volume buttons do not appear.
    EXPECT_EQ(SweepDown(plain).answers, (std::vector<std::string>{"resume", "restart", "quit", "sound"}));
    PauseMenu keeping(true);
    EXPECT_EQ(SweepDown(keeping).answers, (std::vector<std::string>{"resume", "restart", "asks", "quit", "sound"}));
}

TEST(PauseMenu, NewGameAsksFirstAndNoGoesBack) {
    PauseMenu menu(true);
    const float newGame = SweepDown(menu).asked;
    ASSERT_GE(newGame, 0);
    // The first tap of each round lands on New game, so the sweep runs over the question's buttons
    // instead of the menu's.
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
    // 0.74 goes up to 0.8, not 0.84: a step lands on a whole tenth. The ends hold at 0 and 1, and
    // a choice that is not about volume leaves the value alone.
    for (const Case c : {Case{0.8f, C::VolumeUp, 0.9f}, Case{0.8f, C::VolumeDown, 0.7f}, Case{1.f, C::VolumeUp, 1.f},
                         Case{0.f, C::VolumeDown, 0.f}, Case{0.1f, C::VolumeDown, 0.f}, Case{0.74f, C::VolumeUp, 0.8f},
                         Case{0.5f, C::Resume, 0.5f}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_FLOAT_EQ(PauseMenu::SteppedVolume(c.volume, c.choice), c.stepped);
    }
    float volume = 1.f;
    for (int i = 0; i < 10; ++i) volume = PauseMenu::SteppedVolume(volume, C::VolumeDown);
    // Compared exactly on purpose: plain float subtraction of 0.1 ten times leaves a tiny
    // remainder, which a check for silence would miss.
    EXPECT_EQ(volume, 0.f) << "ten steps down from full reach exactly nothing";
}

}  // namespace

namespace {

// The comparisons are strict, so buttons that merely share an edge do not overlap: one ending at x
// = 10 is clear of one starting there.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// On any window, a phone's in either way up among them, every button of the menu and of its
// question is big enough for a finger, on the screen, and clear of the others.
TEST(PauseMenu, EveryButtonFitsAFingerOnTheScreenOnAnyShape) {
    const std::pair<float, float> shapes[] = {{844, 390}, {667, 375}, {1280, 720}, {390, 844}, {320, 480}, {1080, 1920}};
    for (const auto& [width, height] : shapes) {
        const render::ScreenLayout window(width, height);
        PauseMenu menu(true, true);
        menu.Open();
        // The plain menu has to come first, because the menu is opened once per window and the
        // search below leaves it asking.
        for (const bool asking : {false, true}) {
            SCOPED_TRACE(std::to_string(int(width)) + "x" + std::to_string(int(height)) + (asking ? ", asking" : ""));
            if (asking) {
                // NEW GAME asks; find it by its answer.
                for (float y = 0; y < height && !menu.IsConfirming(); y += 2)
                    for (float x = 0; x < width && !menu.IsConfirming(); x += width / 16) {
                        // Both loops stop as soon as the question shows; one more tap could answer
                        // it and close it again.
                        menu.Handle(PointerEvent{PointerEvent::Kind::Down, PointerEvent::Source::Mouse, 0, {x, y}}, window);
                        menu.Handle(PointerEvent{PointerEvent::Kind::Up, PointerEvent::Source::Mouse, 0, {x, y}}, window);
                    }
                // Without this the plain menu's buttons would be measured a second time under the
                // name of the question's.
                ASSERT_TRUE(menu.IsConfirming());
            }
            const auto rects = menu.ButtonRects(window);
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const auto& r = rects[i];
                EXPECT_GE(std::min(r.width, r.height), render::ScreenLayout::SmallestTouch) << "button " << i;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height) << "button " << i;
                for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(r, rects[j])) << "buttons " << i << " and " << j;
            }
        }
    }
}

// The column the menu had on a 1280 × 720 window and a portrait phone is the one it keeps.
TEST(PauseMenu, AColumnBigEnoughForAFingerIsLaidOutOnTheReferenceCanvas) {
    for (const auto& window : {render::ScreenLayout(1280, 720), render::ScreenLayout(390, 844)}) {
        PauseMenu menu;
        menu.Open();
        const auto rects = menu.ButtonRects(window);
        ASSERT_FALSE(rects.empty());
        // RESUME: 640 × 140 reference pixels, centred across, at 0.22 of the 820 × 1400 panel.
        const float s = window.Scale();
        // On 1280 × 720 the scale is 0.375, giving 240 × 52.5 pixels; on 390 × 844 it is 390 /
        // 1080, giving about 231 × 50.6.
        EXPECT_FLOAT_EQ(rects[0].width, 640 * s);
        EXPECT_FLOAT_EQ(rects[0].height, 140 * s);
        EXPECT_NEAR(rects[0].x + rects[0].width / 2, window.Width() / 2, 1e-3f);
        // The panel is centred, so its top is 700 reference pixels above the middle: on 1280 × 720
        // that is 360 − 262.5 + 115.5 = 213.
        EXPECT_NEAR(rects[0].y + rects[0].height / 2, window.Height() / 2 - 700 * s + 0.22f * 1400 * s, 1e-2f);
    }
}

}  // namespace
