/*
 * Checks how UI rectangles are worked out from anchors, pivot, offset and size. Layout values are
 * placed in a parent rectangle first, then scaled to a real screen, and last resolved through a
 * chain of scene objects. Coordinates start at the top left with y growing downwards, and sizes
 * are in units of a 1080 x 1920 canvas, multiplied by the screen scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"
#include "engine/ui/UiRect.h"
#include "support/WorldFixture.h"

namespace {

using engine::RectLayout;
using engine::ScreenRect;

void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Both anchor corners get the same point, so the size alone decides the extent.
RectLayout Layout(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size) {
    RectLayout layout;
    layout.SetAnchor(anchor);
    layout.pivot = pivot;
    layout.offset = offset;
    layout.size = size;
    return layout;
}

// The smaller of width / 1080 and height / 1920 wins: 2560 x 1440 gives about 2.37 and 0.75, so
// the scale is 0.75.
TEST(RectLayout, ScaleIsTheSmallerRatioToTheReferenceCanvas) {
    struct Case {
        float width, height, scale;
    } cases[] = {{1080, 1920, 1.f}, {540, 960, 0.5f}, {1080, 2400, 1.f}, {2560, 1440, 0.75f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RectLayout::ScreenScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(RectLayout, PivotSitsAtTheAnchorMovedByTheOffset) {
    const ScreenRect screen{0, 0, 1080, 1920};
    struct Case {
        RectLayout layout;
        ScreenRect expected;
    } cases[] = {
        {Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}), {440, 910, 200, 100}},
        {Layout({0, 0}, {0, 0}, {20, 30}, {200, 100}), {20, 30, 200, 100}},
        {Layout({1, 1}, {1, 1}, {-10, -10}, {200, 100}), {870, 1810, 200, 100}},
        {Layout({0.5f, 0}, {0.5f, 0}, {0, 50}, {1080, 200}), {0, 50, 1080, 200}},
    };
    // In the third case the pivot, the bottom right corner, lands at 1070, 1910; taking off 200 x
    // 100 gives 870, 1810.
    for (const auto& c : cases) ExpectRect(c.layout.Place(screen, 1.f), c.expected);
}

TEST(RectLayout, AnchorsApartStretchTheElementOverTheirRegion) {
    const ScreenRect parent{100, 200, 1000, 2000};
    auto stretched = [](glm::vec2 min, glm::vec2 max, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size) {
        RectLayout layout = Layout({0, 0}, pivot, offset, size);
        layout.anchorMin = min;
        layout.anchorMax = max;
        return layout;
    };
    struct Case {
        RectLayout layout;
        ScreenRect expected;
    } cases[] = {
        {stretched({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {100, 200, 1000, 2000}},
        {stretched({0, 0.05f}, {1, 0.9f}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {100, 300, 1000, 1700}},
        // Size grows the region around the pivot; the offset moves it.
        {stretched({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {10, 0}, {-100, 0}), {160, 200, 900, 1000}},
        {stretched({0.5f, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {300, 0}), {600, 200, 300, 2000}},
    };
    // In the third case the region is 1000 x 1000 at 100, 200. A width of -100 leaves 900, the
    // loss is split evenly around the centred pivot, and the offset adds 10, so x is 100 + 50 + 10
    // = 160.
    for (const auto& c : cases) ExpectRect(c.layout.Place(parent, 1.f), c.expected);
}

TEST(RectLayout, ScaleToScreenAnchorsInTheSafeAreaAndScalesByTheWholeScreen) {
    // Half the reference size, with a 40 px notch at the top.
    const ScreenRect safeArea{0, 40, 540, 920};
    const auto topBar = Layout({0.5f, 0}, {0.5f, 0}, {0, 20}, {400, 100});
    // The scale is 540 / 1080 = 0.5, taken from the whole screen; the safe area only decides where
    // the anchors lie. Top: 40 + 20 * 0.5 = 50. Left: 270 - 200 / 2 = 170.
    ExpectRect(topBar.ScaleToScreen(540, 960, safeArea), {170, 50, 200, 50});
    const auto bottomRight = Layout({1, 1}, {1, 1}, {0, 0}, {100, 100});
    ExpectRect(bottomRight.ScaleToScreen(540, 960, safeArea), {490, 910, 50, 50});
}

class UiRectTest : public testing_support::WorldFixture {};

TEST_F(UiRectTest, ElementsArePlacedInsideTheNearestParentRect) {
    auto* panel = Make("panel");
    panel->AddComponent<engine::UiRect>()->layout = Layout({0, 1}, {0, 1}, {0, 0}, {1080, 600});
    auto* group = Make("group");  // no rect of its own: the child goes through to the panel
    group->SetParent(panel);
    auto* button = Make("button");
    button->SetParent(group);
    button->AddComponent<engine::UiRect>()->layout = Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});

    const ScreenRect screen{0, 0, 540, 960};
    ExpectRect(panel->GetComponent<engine::UiRect>()->ScaleToScreen(540, 960, screen), {0, 660, 540, 300});
    // The panel reaches from 0, 660 to 540, 960, so its centre is 270, 810; taking off half of 150
    // x 50 gives 195, 785.
    ExpectRect(button->GetComponent<engine::UiRect>()->ScaleToScreen(540, 960, screen), {195, 785, 150, 50});
}

}  // namespace
