/*
 * Builds small scenes of UI objects and checks the flat list that UiSnapshot::Collect makes of
 * them. Each element carries its window rectangle, alpha and scale, with the effect of a view
 * above it already worked in. ButtonAt then answers from that list, so a change in the scene shows
 * only after another Collect. The expected numbers come from the layout's scale and the view's
 * animation curves.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiView.h"
#include "render/ui/UiSnapshot.h"
#include "support/WorldFixture.h"

namespace {

using render::ScreenLayout;
using render::UiSnapshot;

class UiSnapshotTest : public testing_support::WorldFixture {
protected:
    // Without a parent the object stays a root, placed against the window. Anchor and pivot are
    // the same point, so the element lies inside what it is placed against.
    engine::SceneObject* Element(const std::string& name, glm::vec2 anchor, glm::vec2 size, engine::SceneObject* parent = nullptr) {
        auto* object = Make(name);
        if (parent) object->SetParent(parent, false);
        auto* rect = object->AddComponent<engine::UiRect>();
        rect->layout.SetAnchor(anchor);
        rect->layout.pivot = anchor;
        rect->layout.size = size;
        return object;
    }
    std::vector<std::string> Names(const UiSnapshot& ui) {
        std::vector<std::string> names;
        for (const auto& element : ui.Elements()) names.push_back(element.object->Name());
        return names;
    }
    // A square window at scale 1, so reference pixels are window pixels.
    const ScreenLayout layout{1920, 1920};
};

TEST_F(UiSnapshotTest, ActiveElementsComeInHierarchyOrderParentsFirst) {
    auto* canvas = Element("Canvas", {0.5f, 0.5f}, {1080, 1920});
    auto* first = Element("First", {0.5f, 0.1f}, {100, 100}, canvas);
    Element("FirstChild", {0.5f, 0.5f}, {50, 50}, first);
    // Inactive, so it must be missing from the list although its parent is there.
    Element("Hidden", {0.5f, 0.5f}, {50, 50}, canvas)->SetActive(false);
    Element("Second", {0.5f, 0.9f}, {100, 100}, canvas);
    // Has no UiRect and so yields no element itself, yet the walk must still go on to its child.
    auto* plain = Make("NoRect");
    Element("UnderPlain", {0.f, 0.f}, {10, 10}, plain);
    UiSnapshot ui;
    ui.Collect(world.Scenes(), layout);
    EXPECT_EQ(Names(ui), (std::vector<std::string>{"Canvas", "First", "FirstChild", "Second", "UnderPlain"}));
    // The 1080-wide canvas is centred in 1920: (1920 − 1080) / 2 = 420.
    EXPECT_FLOAT_EQ(ui.Elements()[0].rect.x, 420.f);
    EXPECT_FLOAT_EQ(ui.Elements()[0].rect.width, 1080.f);
}

// At show progress p a view's alpha is 1 − (1 − p)² and its size factor 0.9 + 0.1 × easeOutBack(p),
// with easeOutBack's usual overshoot 1.70158 (easeOutBack(0.5) = 1.0876975).
TEST_F(UiSnapshotTest, AViewsProgressFadesAndScalesItAndItsChildrenAboutItsCentre) {
    auto* panel = Element("Panel", {0.5f, 0.5f}, {400, 200});
    auto* view = panel->AddComponent<engine::UiView>();
    Element("Child", {0.f, 0.f}, {100, 100}, panel);
    // With a one-second hide, half a second of it leaves the progress at half.
    view->hideDuration = 1.f;
    view->Hide();
    Advance(0.5, 0.125f);
    // Exact equality works because 0.5 and 0.125 are exact in binary; a step such as 0.1 would
    // leave a rounding error.
    ASSERT_EQ(view->Progress(), 0.5f);

    UiSnapshot ui;
    ui.Collect(world.Scenes(), layout);
    ASSERT_EQ(ui.Elements().size(), 2u);
    const auto& panelElement = ui.Elements()[0];
    const auto& childElement = ui.Elements()[1];
    EXPECT_FLOAT_EQ(panelElement.alpha, 0.75f);
    // The child has no view of its own; it takes the panel's fade of 1 − 0.5² = 0.75.
    EXPECT_FLOAT_EQ(childElement.alpha, 0.75f);
    EXPECT_NEAR(panelElement.rect.width, 403.5079f, 1e-3f) << "400 × 1.00876975";
    // Half the grown width is 201.754, and 960 − 201.754 = 758.246.
    EXPECT_NEAR(panelElement.rect.x, 758.2460f, 1e-3f) << "still centred on 960";
    // The child's corner sits at the panel's corner, pulled towards the panel's centre.
    EXPECT_NEAR(childElement.rect.x, 758.2460f, 1e-3f);
    EXPECT_NEAR(childElement.rect.width, 100.8770f, 1e-3f);
    EXPECT_NEAR(childElement.scale, 1.00876975f, 1e-5f);
}

TEST_F(UiSnapshotTest, ViewAnimationStartsFaintAndSmallPopsPastFullSizeAndSettles) {
    struct Point {
        float progress, alpha, scale;
    };
    // At 0.25 the alpha is 1 − 0.75² = 0.4375. The scale is above 1 at both 0.5 and 0.75, so code
    // using it must not take 1 as its upper bound.
    const Point points[] = {
        {-1.f, 0.f, 0.9f},  // held at the ends
        {0.f, 0.f, 0.9f},
        {0.25f, 0.4375f, 0.98174097f},
        {0.5f, 0.75f, 1.00876975f},
        {0.75f, 0.9375f, 1.00641366f},
        {1.f, 1.f, 1.f},
        {2.f, 1.f, 1.f},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.progress);
        EXPECT_NEAR(UiSnapshot::ViewAlpha(p.progress), p.alpha, 1e-5f);
        EXPECT_NEAR(UiSnapshot::ViewScale(p.progress), p.scale, 1e-5f);
    }
}

TEST_F(UiSnapshotTest, ButtonAtFindsTheVisibleButtonOnTopGreyedOnesIncluded) {
    auto* lower = Element("Lower", {0.5f, 0.5f}, {400, 400});
    auto* lowerButton = lower->AddComponent<engine::UiButton>();
    auto* upper = Element("Upper", {0.5f, 0.5f}, {100, 100});
    auto* upperButton = upper->AddComponent<engine::UiButton>();
    // A greyed button still takes its place on top; were it skipped, a press on it would reach the
    // button underneath.
    upperButton->interactable = false;
    Element("Cover", {0.5f, 0.5f}, {1920, 1920});  // no button: presses go through it
    UiSnapshot ui;
    ui.Collect(world.Scenes(), layout);
    EXPECT_EQ(ui.ButtonAt({960, 960}), upperButton);
    // Lower spans 760 to 1160 and Upper 910 to 1010, so x = 800 is on Lower alone.
    EXPECT_EQ(ui.ButtonAt({800, 960}), lowerButton);
    EXPECT_EQ(ui.ButtonAt({100, 100}), nullptr);

    auto* view = lower->AddComponent<engine::UiView>();
    // A duration of 0 hides the view at once, so the test need not advance time before collecting
    // again.
    view->hideDuration = 0.f;
    view->Hide();
    // Collect has to replace the earlier list: if Lower's old entry stayed, the point would still
    // find it.
    ui.Collect(world.Scenes(), layout);
    EXPECT_EQ(ui.ButtonAt({800, 960}), nullptr);
}

}  // namespace

namespace {

// A small landscape phone scales a button below a finger's size: it is drawn and pressed at
// that size about its place; other elements keep theirs.
TEST_F(UiSnapshotTest, AButtonIsAtLeastAFingersSizeWhereItIs) {
    auto* button = Element("Button", {0.5f, 0.5f}, {300, 100});
    button->AddComponent<engine::UiButton>();
    Element("Label", {0.5f, 0.1f}, {300, 100});
    // The height decides the scale, 0.203125, so the button would be about 61 × 20 pixels and only
    // its height needs to grow.
    const ScreenLayout small(844, 390);  // 390 / 1920 window pixels per reference pixel
    UiSnapshot ui;
    ui.Collect(world.Scenes(), small);
    const auto& grown = ui.Elements()[0].rect;
    EXPECT_NEAR(grown.height, ScreenLayout::SmallestTouch, 1e-3f);
    EXPECT_NEAR(grown.width, 300 * small.Scale(), 1e-3f);
    // Growth is shared above and below, so the centre stays at half of 390.
    EXPECT_NEAR(grown.y + grown.height / 2, 195.f, 1e-3f);
    EXPECT_NEAR(ui.Elements()[1].rect.height, 100 * small.Scale(), 1e-3f);
    // This point is one pixel inside the grown button's lower edge and outside its unenlarged
    // height, which reaches only about 10 pixels from the centre.
    EXPECT_EQ(ui.ButtonAt({422, 195 + ScreenLayout::SmallestTouch / 2 - 1}), button->GetComponent<engine::UiButton>());
}

}  // namespace
