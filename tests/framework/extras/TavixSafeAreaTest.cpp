/*
 * Checks how a component fits a UI panel's anchors to the screen's safe area, using real screen
 * values and simulated devices. A test sets the screen and, if wanted, the simulated device first,
 * then makes the panel, because attaching the component applies the area at once. Results are read
 * from the panel's anchors, from its rectangle in pixels and from the collected log lines. Safe
 * areas are measured from the bottom-left while the UI measures from the top, so the expected y
 * values are flipped.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"
#include "framework/extras/TavixSafeArea.h"
#include "support/WorldFixture.h"

namespace {

using Device = TavixToolbox::Runtime::TavixToolboxAssembly::TavixSafeArea::SimDevice;
using TavixToolbox::Runtime::TavixToolboxAssembly::TavixSafeArea;

class TavixSafeAreaTest : public testing_support::WorldFixture {
protected:
    TavixSafeAreaTest() {
        logSubscription = engine::Log::Lines().Subscribe([this](const engine::LogLine& line) { log.push_back(line); });
    }
    ~TavixSafeAreaTest() override {
        // The authoring flag and the simulated device are static state, so without this they would
        // carry over into the next test.
        engine::AuthoringEnvironment::SetActive(false);
        TavixSafeArea::Sim = Device::None;
        logSubscription.Dispose();
    }

    /// A stretched panel with zero size and offsets, and a safe area on it.
    TavixSafeArea* MakePanel(bool logging = true, bool conformX = true, bool conformY = true) {
        auto* object = Make("Panel");
        rect = object->AddComponent<engine::UiRect>();
        // With stretched anchors and zero size the rectangle depends on the anchors alone, so
        // Placed shows just what the safe area did to them.
        rect->layout.anchorMin = {0.f, 0.f};
        rect->layout.anchorMax = {1.f, 1.f};
        rect->layout.size = {0.f, 0.f};
        // Fields are authored before the component wakes.
        auto safeArea = std::make_unique<TavixSafeArea>();
        safeArea->Logging = logging;
        safeArea->ConformX = conformX;
        safeArea->ConformY = conformY;
        return static_cast<TavixSafeArea*>(object->Attach(std::move(safeArea)));
    }
    void Simulate(Device device) {
        engine::AuthoringEnvironment::SetActive(true);
        // The simulated device counts only while the authoring environment is active, which is why
        // both are set here.
        TavixSafeArea::Sim = device;
    }
    /// The panel's rectangle in screen pixels (top-left origin, y down).
    engine::ScreenRect Placed() {
        const auto& screen = world.Screen();
        const auto w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
        return rect->ScaleToScreen(w, h, engine::ScreenRect{0, 0, w, h});
    }

    engine::UiRect* rect = nullptr;
    std::vector<engine::LogLine> log;
    rx::Subscription logSubscription;
};

TEST_F(TavixSafeAreaTest, SimulatedIPhoneXInPortraitAnchorsThePanelToItsSafeArea) {
    world.Screen().SetSize(1125, 2436);
    Simulate(Device::iPhoneX);
    auto* safeArea = MakePanel();

    EXPECT_FLOAT_EQ(safeArea->LastSafeArea.x, 0.f);
    EXPECT_FLOAT_EQ(safeArea->LastSafeArea.y, 102.f);
    EXPECT_FLOAT_EQ(safeArea->LastSafeArea.width, 1125.f);
    EXPECT_FLOAT_EQ(safeArea->LastSafeArea.height, 2202.f);
    // From the bottom-left: (0, 0.04187192) to (1, 0.9458128); the UI model measures from the top.
    EXPECT_EQ(rect->layout.anchorMin, glm::vec2(0.f, 1.f - 0.9458128f));
    EXPECT_EQ(rect->layout.anchorMax, glm::vec2(1.f, 1.f - 0.04187192f));
    const auto placed = Placed();
    EXPECT_NEAR(placed.y, 132.f, 1e-3f) << "the notch strip at the top";
    EXPECT_NEAR(placed.height, 2202.f, 1e-3f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "New safe area applied to Panel: x=0, y=102, w=1125, h=2202 on full extents w=1125, h=2436");
}

TEST(TavixSafeAreaDevices, NormalisedAreasAreTheGivenFloats) {
    const TavixSafeArea safeArea;
    struct Case {
        const char* device;
        // Refers into safeArea above, which has to outlive the table.
        const TavixSafeArea::NormalisedAreas& areas;
        std::array<float, 8> expected;
    } cases[] = {
        {"iPhoneX", safeArea.NSA_iPhoneX, {0, 0.04187192f, 1, 0.9039409f, 0.054187194f, 0.056f, 0.89162564f, 0.944f}},
        {"iPhoneXsMax", safeArea.NSA_iPhoneXsMax, {0, 0.03794643f, 1, 0.9129464f, 0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f}},
        {"Pixel3XL_LSL", safeArea.NSA_Pixel3XL_LSL, {0, 0, 1, 0.94222975f, 0, 0, 0.94222975f, 1}},
        {"Pixel3XL_LSR", safeArea.NSA_Pixel3XL_LSR, {0, 0, 1, 0.94222975f, 0.05777027f, 0, 0.94222975f, 1}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 2; ++i) {
            // Area 0 is portrait and area 1 landscape, each stored as x, y, width, height, so the
            // landscape width (i = 1, k = 2) is expected[6]. The floats are compared exactly,
            // without a tolerance.
            const engine::PixelRect& r = c.areas[i];
            const std::array<float, 4> actual{r.x, r.y, r.width, r.height};
            for (int k = 0; k < 4; ++k) EXPECT_EQ(actual[k], c.expected[i * 4 + k]) << c.device << " " << i << " " << k;
        }
}

TEST_F(TavixSafeAreaTest, ConformFlagsSpanTheWholeScreenOnTheAxesTheyLeaveOut) {
    // On a 2436 by 1125 screen the simulated area is x=132, y=63, w=2172, h=1062. Conforming in x
    // alone gives anchors 132/2436 to 2304/2436 at full height. Conforming in y alone gives 0 to 1
    // - 63/1125 = 0.944, since the area reaches the top edge.
    struct Case {
        bool conformX, conformY;
        glm::vec2 min, max;
    } cases[] = {
        {true, false, {132.f / 2436.f, 0.f}, {(132.f + 2172.f) / 2436.f, 1.f}},
        {false, true, {0.f, 1.f - 1125.f / 1125.f}, {1.f, 1.f - 63.f / 1125.f}},
        {false, false, {0.f, 0.f}, {1.f, 1.f}},
    };
    world.Screen().SetSize(2436, 1125);
    Simulate(Device::iPhoneX);
    for (const auto& c : cases) {
        // Each pass makes another panel and points rect at it, so the checks below read the newest
        // one.
        MakePanel(false, c.conformX, c.conformY);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(rect->layout.anchorMin[i], c.min[i], 1e-6f) << c.conformX << c.conformY << " axis " << i;
            EXPECT_NEAR(rect->layout.anchorMax[i], c.max[i], 1e-6f) << c.conformX << c.conformY << " axis " << i;
        }
    }
}

TEST_F(TavixSafeAreaTest, AppliesAgainOnlyWhenSafeAreaSizeOrOrientationChange) {
    world.Screen().SetSize(1920, 1080);
    MakePanel();
    StepFrames(2);
    EXPECT_EQ(log.size(), 1u) << "frames without a change apply nothing";

    world.Screen().SetOrientation(engine::ScreenOrientation::LandscapeRight);
    StepFrames(1);
    EXPECT_EQ(log.size(), 2u) << "a rotation with the same safe area still applies";

    // The narrower area and the new size each get a frame of their own and so apply separately,
    // which makes 1 + 1 + 2 = 4 lines.
    world.Screen().SetSafeArea({0, 0, 1800, 1080});
    StepFrames(1);
    world.Screen().SetSize(1080, 1920);
    StepFrames(1);
    EXPECT_EQ(log.size(), 4u);
    // SetSize also puts the safe area back to the full screen, so nothing of the 1800 pixel width
    // is left.
    EXPECT_EQ(log.back().text, "New safe area applied to Panel: x=0, y=0, w=1080, h=1920 on full extents w=1080, h=1920");
}

TEST_F(TavixSafeAreaTest, AZeroScreenLeavesTheAnchorsButStillLogs) {
    world.Screen().SetSize(0, 1920);
    MakePanel();
    // Dividing by a width of 0 gives no usable anchors, so the authored ones stay.
    EXPECT_EQ(rect->layout.anchorMin, glm::vec2(0.f, 0.f));
    EXPECT_EQ(rect->layout.anchorMax, glm::vec2(1.f, 1.f));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "New safe area applied to Panel: x=0, y=0, w=0, h=1920 on full extents w=0, h=1920");
}

TEST_F(TavixSafeAreaTest, OutsideTheAuthoringEnvironmentTheSimulatedDeviceHasNoEffect) {
    world.Screen().SetSize(1125, 2436);
    // Set after the size, because SetSize replaces the safe area.
    world.Screen().SetSafeArea({0, 90, 1125, 2300});
    TavixSafeArea::Sim = Device::Pixel3XL_LSR;
    auto* safeArea = MakePanel(false);
    EXPECT_EQ(safeArea->LastSafeArea, (engine::PixelRect{0, 90, 1125, 2300}));
    // The area's top edge lies 90 + 2300 = 2390 pixels above the bottom, which leaves 46 pixels
    // over it.
    EXPECT_NEAR(Placed().y, 2436.f - 2390.f, 1e-3f);
}

TEST_F(TavixSafeAreaTest, AnObjectWithoutAUiRectangleLogsOnceAndIsDestroyed) {
    auto* object = Make("Loose");
    // This reference turns false once the object is destroyed; the raw pointer must not be used
    // after the frames below.
    const engine::Ref<engine::SceneObject> loose(object);
    object->AddComponent<TavixSafeArea>();
    StepFrames(2);
    EXPECT_FALSE(loose);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].isError);
    EXPECT_EQ(log[0].text, "Safe area cannot be applied: no UI rectangle found on the object Loose");
}

}  // namespace
