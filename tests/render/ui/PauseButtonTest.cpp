/*
 * Drives a PauseButton with hand-built pointer events and checks where it lies and which events it
 * claims. The tests take the button's centre from Rect and aim presses there, so they follow the
 * button if its place changes. Handle answers through two channels: its return value says whether
 * the event was the button's own, and the bool passed in says whether the event completed a tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/ui/PauseButton.h"
#include "render/ui/ScreenLayout.h"

namespace {

using render::PauseButton;
using render::PointerEvent;

// Finger 0 stands for the mouse; another number makes a touch event, so Event(Kind::Down, on, 3)
// is the third finger id on a touch screen.
PointerEvent Event(PointerEvent::Kind kind, glm::vec2 at, std::int64_t finger = 0) {
    return PointerEvent{kind, finger == 0 ? PointerEvent::Source::Mouse : PointerEvent::Source::Touch, finger, at};
}

glm::vec2 Centre(const engine::ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

TEST(PauseButton, SitsInTheTopLeftCornerOfTheSafeAreaOnEveryShape) {
    struct Case {
        std::string name;
        render::ScreenLayout layout;
    };
    const Case cases[] = {
        {"landscape", render::ScreenLayout(1280, 720)},
        {"tall phone", render::ScreenLayout(720, 1560)},
        {"small phone", render::ScreenLayout(405, 720)},
        {"notched phone", render::ScreenLayout(1080, 2400, {0, 120, 0, 60})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ScreenRect button = PauseButton().Rect(c.layout);
        const engine::ScreenRect& safe = c.layout.SafeArea();
        EXPECT_GT(button.x, safe.x);
        EXPECT_GT(button.y, safe.y);
        // Keeps the button out of the way of play: on the 1280 × 720 window its right edge stays
        // left of 320 and its bottom edge above 86.4.
        EXPECT_LT(button.x + button.width, safe.x + safe.width * 0.25f);
        EXPECT_LT(button.y + button.height, safe.y + safe.height * 0.12f);
        // Big enough for a thumb: at least 7 % of the screen's shorter side.
        EXPECT_GE(button.width, 0.07f * std::min(c.layout.Width(), c.layout.Height()));
    }
}

TEST(PauseButton, APressOnItIsItsOwnAndItsReleaseOverItTaps) {
    const render::ScreenLayout layout(720, 1560);
    PauseButton button;
    // The off point is the middle of the 720-wide window, well right of the quarter of the width
    // that the button must stay within.
    const glm::vec2 on = Centre(button.Rect(layout)), off{360, 800};
    struct Step {
        PointerEvent event;
        bool taken;
        bool tapped;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    using Kind = PointerEvent::Kind;
    const Case cases[] = {
        {"a tap", {{Event(Kind::Down, on), true, false}, {Event(Kind::Up, on), true, true}}},
        {"a press slid off before the release",
         {{Event(Kind::Down, on), true, false}, {Event(Kind::Move, off), true, false}, {Event(Kind::Up, off), true, false}}},
        {"a press elsewhere, released over it",
         {{Event(Kind::Down, off), false, false}, {Event(Kind::Move, on), false, false}, {Event(Kind::Up, on), false, false}}},
        {"another finger while it is held",
         {{Event(Kind::Down, on, 3), true, false}, {Event(Kind::Down, off, 4), false, false}, {Event(Kind::Up, on, 4), false, false},
          {Event(Kind::Up, on, 3), true, true}}},
    };
    // One button goes through all the cases in turn, so a press left over from one would spoil the
    // next; the IsHeld check after the steps rules that out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& step : c.steps) {
            // Starts out true so that Handle has to write false itself, even for an event it does
            // not take.
            bool tapped = true;
            EXPECT_EQ(button.Handle(step.event, layout, tapped), step.taken);
            EXPECT_EQ(tapped, step.tapped);
        }
        EXPECT_FALSE(button.IsHeld());
    }
}

TEST(PauseButton, ReleasedWhileHeldItTapsNoMore) {
    const render::ScreenLayout layout(405, 720);
    PauseButton button;
    const glm::vec2 on = Centre(button.Rect(layout));
    bool tapped = false;
    button.Handle(Event(PointerEvent::Kind::Down, on), layout, tapped);
    // Ends the press without a tap, so the button no longer knows the finger and the Up that
    // follows is not its own.
    button.Release();
    EXPECT_FALSE(button.Handle(Event(PointerEvent::Kind::Up, on), layout, tapped));
    EXPECT_FALSE(tapped);
}

}  // namespace
