/*
 * Checks how a screen answers a change of size: setting the size it already has leaves the safe
 * area alone, while a new size makes the safe area the full screen and picks an orientation from
 * the old one and the new shape.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace {

using engine::ScreenOrientation;

TEST(Screen, ANewSizeResetsTheSafeAreaAndTurnsOnlyWhenTheShapeTurns) {
    engine::Screen screen;
    screen.SetSafeArea({0, 100, 1080, 1700});
    screen.SetOrientation(ScreenOrientation::PortraitUpsideDown);
    screen.SetSize(1080, 1920);
    EXPECT_EQ(screen.SafeArea(), (engine::PixelRect{0, 100, 1080, 1700})) << "the same size changes nothing";

    struct Case {
        int width, height;
        ScreenOrientation expected;
    } cases[] = {
        {1200, 2000, ScreenOrientation::PortraitUpsideDown},  // still portrait: the way up stays
        {2000, 1200, ScreenOrientation::LandscapeLeft},
        {1000, 1000, ScreenOrientation::LandscapeLeft},       // a square counts as landscape
        {900, 1600, ScreenOrientation::Portrait},
    };
    // One screen runs through the cases in order, so each expectation builds on the orientation
    // left by the one before.
    for (const auto& c : cases) {
        screen.SetSize(c.width, c.height);
        EXPECT_EQ(screen.Orientation(), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(screen.SafeArea(), (engine::PixelRect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
    }
}

}  // namespace
