/*
 * Checks how ScreenLayout turns sizes given in reference pixels on a 1080 × 1920 canvas into
 * window pixels. The scale is the smaller of the two ratios of window to canvas, so the canvas
 * fits whole. Place puts an element inside the safe area, or inside a parent rectangle when one is
 * given. Touchable then enlarges what a finger could not hit.
 */
#include <gtest/gtest.h>

#include "render/ui/ScreenLayout.h"

namespace {

using engine::RectLayout;
using engine::ScreenRect;
using render::SafeAreaInsets;
using render::ScreenLayout;

// The pivot equals the anchor, so an element anchored to an edge lies inside its parent: anchor
// (0, 1) puts its bottom-left corner on the parent's.
RectLayout Layout(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    RectLayout layout;
    layout.SetAnchor(anchor);
    layout.pivot = anchor;
    layout.size = size;
    layout.offset = offset;
    return layout;
}

void ExpectRect(const ScreenRect& r, float x, float y, float width, float height) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, width, 1e-3f);
    EXPECT_NEAR(r.height, height, 1e-3f);
}

TEST(ScreenLayout, LandscapeWindowScalesByHeightAndCentresThePortraitCanvas) {
    const ScreenLayout layout(1280, 720);
    // The height decides, since 720 / 1920 = 0.375 is less than 1280 / 1080.
    EXPECT_FLOAT_EQ(layout.Scale(), 720.f / 1920.f);
    ExpectRect(layout.SafeArea(), 0, 0, 1280, 720);
    const RectLayout canvas = Layout({0.5f, 0.5f}, {1080, 1920});
    const ScreenRect column = layout.Place(canvas);
    ExpectRect(column, (1280 - 405) / 2.f, 0, 405, 720);
    // A button in the lower middle of the canvas stays in the column.
    const ScreenRect button = layout.Place(Layout({0.5f, 0.84f}, {560, 170}), column);
    // The size is 560 × 170 times 0.375. The top is 604.8 − 53.55 = 551.25, as the pivot lies 0.84
    // of the way down the button.
    ExpectRect(button, 640 - 105, 0.84f * 720 - 0.84f * 63.75f, 210, 63.75f);
}

TEST(ScreenLayout, PortraitPhoneScalesByWidth) {
    const ScreenLayout layout(1080, 2400);
    EXPECT_FLOAT_EQ(layout.Scale(), 1.f);
    EXPECT_FLOAT_EQ(layout.Pixels(48), 48.f);
    // At scale 1 the canvas leaves 2400 − 1920 = 480 pixels of height, split evenly above and
    // below.
    ExpectRect(layout.Place(Layout({0.5f, 0.5f}, {1080, 1920})), 0, 240, 1080, 1920);
}

TEST(ScreenLayout, SafeAreaMovesTopLevelElementsWithoutShrinkingThem) {
    const ScreenLayout notched(1080, 2400, SafeAreaInsets{0, 120, 0, 60});
    // Insets run left, top, right, bottom: 120 off the top and 60 off the bottom leave 2400 − 180
    // = 2220.
    ExpectRect(notched.SafeArea(), 0, 120, 1080, 2220);
    EXPECT_FLOAT_EQ(notched.Scale(), 1.f);
    const RectLayout topBar = Layout({0.5f, 0.f}, {600, 100}, {0, 20});
    ExpectRect(notched.Place(topBar), 240, 140, 600, 100);
    const RectLayout bottomBar = Layout({0.f, 1.f}, {200, 100});
    ExpectRect(notched.Place(bottomBar), 0, 2400 - 60 - 100, 200, 100);
}

TEST(ScreenLayout, InsetsLargerThanTheWindowLeaveAnEmptySafeArea) {
    // The sides take 160 of 100 pixels, so the width stops at 0 instead of going negative, while
    // the corner stays at the left and top insets.
    ExpectRect(ScreenLayout::SafeArea(100, 50, SafeAreaInsets{80, 10, 80, 60}), 80, 10, 0, 0);
    // Negative insets count as 0 and do not push the area past the window.
    ExpectRect(ScreenLayout::SafeArea(100, 50, SafeAreaInsets{-5, -5, 0, 0}), 0, 0, 100, 50);
}

}  // namespace

namespace {

// Sides under 44 pixels grow to 44, and the pivot says how the growth is shared: 20 wide about its
// centre gains 24, so its left edge moves from 100 to 88.
TEST(ScreenLayout, TouchableGrowsWhatIsTooSmallForAFingerAboutItsPivot) {
    struct Case {
        ScreenRect rect;
        glm::vec2 pivot;
        ScreenRect expected;
    } cases[] = {
        {{100, 100, 60, 50}, {0.5f, 0.5f}, {100, 100, 60, 50}},  // big enough: as it is
        {{100, 100, 20, 30}, {0.5f, 0.5f}, {88, 93, 44, 44}},     // grown about its centre
        {{10, 10, 28, 28}, {0.f, 0.f}, {10, 10, 44, 44}},          // its top-left corner stays
        {{100, 100, 200, 30}, {0.5f, 0.5f}, {100, 93, 200, 44}},  // only the short side grows
    };
    for (const auto& c : cases)
        ExpectRect(ScreenLayout::Touchable(c.rect, c.pivot), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

}  // namespace
