/*
 * Follows a view through showing and hiding, frame by frame. Progress runs between 0 (hidden) and
 * 1 (shown) at a pace set by two durations. Each test authors a view, calls Show or Hide and
 * compares the progress or a list of "frame:moment" entries, whose frame numbers tell how long
 * each phase took.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiView.h"
#include "support/WorldFixture.h"

namespace {

// An eighth of a second splits the 0.5 s durations into four steps of 0.25 and is exact in binary,
// so progress can be compared with EXPECT_EQ.
constexpr float dt = 0.125f;

class UiViewTest : public testing_support::WorldFixture {
protected:
    // Adds a view the way the loader does: fields first, then Awake; records its moments.
    engine::UiView* AddView(std::function<void(engine::UiView&)> author) {
        // Fields must be set before Attach, because Awake runs there and the start state comes
        // from startVisible. The durations come before `author`, so a test can override them.
        auto view = std::make_unique<engine::UiView>();
        view->showDuration = view->hideDuration = 0.5f;
        author(*view);
        auto* added = static_cast<engine::UiView*>(object->Attach(std::move(view)));
        auto record = [this](const char* moment) {
            return [this, moment](rx::Unit) { moments.push_back(std::to_string(world.Scheduler().FrameCount()) + ":" + moment); };
        };
        added->OnShowStarted().Subscribe(record("showStarted"));
        added->OnVisible().Subscribe(record("visible"));
        added->OnHideStarted().Subscribe(record("hideStarted"));
        added->OnHidden().Subscribe(record("hidden"));
        return added;
    }
    // The progress read after each of `frames` frames.
    std::vector<float> ProgressOver(engine::UiView* view, int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, dt);
            seen.push_back(view->Progress());
        }
        return seen;
    }

    engine::SceneObject* object = Make("view");
    std::vector<std::string> moments;
};

TEST_F(UiViewTest, ShowAnimatesUpAndHideAnimatesDownWhileTheObjectStaysActive) {
    auto* view = AddView([](engine::UiView& v) { v.startVisible = false; });
    EXPECT_TRUE(object->ActiveSelf()) << "components on the view's object keep running";
    EXPECT_FALSE(engine::UiView::ShownInHierarchy(*object));
    EXPECT_FALSE(view->IsVisible());
    StepFrames(1, dt);

    view->Show();
    EXPECT_TRUE(engine::UiView::ShownInHierarchy(*object));
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(view->Progress(), 0.f);
    EXPECT_EQ(ProgressOver(view, 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));

    view->Hide();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_EQ(ProgressOver(view, 4), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.f}));
    EXPECT_FALSE(engine::UiView::ShownInHierarchy(*object));
    // Show is called in frame 1 and takes frames 2 to 5; Hide is called in frame 5 and ends in
    // frame 9.
    EXPECT_EQ(moments, (std::vector<std::string>{"1:showStarted", "5:visible", "5:hideStarted", "9:hidden"}));
}

TEST_F(UiViewTest, ShowDuringAHideTurnsBackFromTheCurrentProgress) {
    auto* view = AddView([](engine::UiView&) {});
    EXPECT_EQ(view->Progress(), 1.f);
    view->Hide();
    EXPECT_EQ(ProgressOver(view, 2), (std::vector<float>{0.75f, 0.5f}));
    view->Show();
    // From 0.5 only half the way is left, so two frames are enough and `visible` comes in frame 4;
    // `hidden` is not raised, as the hide did not finish.
    EXPECT_EQ(ProgressOver(view, 2), (std::vector<float>{0.75f, 1.f}));
    view->Show();  // already shown: nothing new
    StepFrames(4, dt);
    EXPECT_TRUE(engine::UiView::ShownInHierarchy(*object));
    EXPECT_EQ(moments, (std::vector<std::string>{"0:hideStarted", "2:showStarted", "4:visible"}));
}

TEST_F(UiViewTest, AutoHideHidesThatLongAfterTheViewBecameVisible) {
    auto* view = AddView([](engine::UiView& v) {
        v.startVisible = false;
        v.autoHideAfter = 0.25f;
        v.hideDuration = 0.f;
    });
    view->Show();
    StepFrames(8, dt);
    // The wait starts at `visible`, not at Show: 4 frames of showing plus 0.25 / 0.125 = 2 frames
    // give 6, and the zero hide duration puts both hide moments in that frame.
    EXPECT_EQ(moments, (std::vector<std::string>{"0:showStarted", "4:visible", "6:hideStarted", "6:hidden"}));
    EXPECT_FALSE(engine::UiView::ShownInHierarchy(*object));
}

TEST_F(UiViewTest, ZeroDurationsFinishInsideTheCall) {
    auto* view = AddView([](engine::UiView& v) {
        v.startVisible = false;
        v.showDuration = v.hideDuration = 0.f;
    });
    view->Show();
    EXPECT_EQ(view->Progress(), 1.f);
    view->Hide();
    EXPECT_EQ(view->Progress(), 0.f);
    // No frame is stepped, so every moment carries frame 0 and their order is what counts.
    EXPECT_EQ(moments, (std::vector<std::string>{"0:showStarted", "0:visible", "0:hideStarted", "0:hidden"}));
}

}  // namespace
