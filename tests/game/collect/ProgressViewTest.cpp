/*
 * Drives the progress display through the phases of a level and compares its percent label and
 * fill bar with the process-wide counter. SetCollected raises that counter and Throw lowers it;
 * the label follows inside the same call, while the fill needs stepped frames to arrive. The
 * percentage is the counter divided by the number of items alive at StartCollectPhase, so the
 * tests make their items first, then the view, then step a frame, and only then start the phase.
 */
#include <gtest/gtest.h>

#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/ProgressView.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

// The collected counter is process-wide and never reset by the game; these tests set it to
// the value each one starts from, and put it back afterwards.
class ProgressViewTest : public ComponentFixture {
protected:
    // The member initialiser reads the counter before the body zeroes it; the other way round, 0
    // would be saved and restored.
    ProgressViewTest() : saved(Counter().Value()) { Counter().SetValue(0); }
    ~ProgressViewTest() override { Counter().SetValue(saved); }

    static rx::ReactiveProperty<int>& Counter() { return CollectableItem::CollectedItemCountOnScene(); }
    static void Throw() { Counter().SetValue(Counter().Value() - 1); }  // as the thrower does

    /// Makes items until `count` exist in the process.
    std::vector<CollectableItem*> ItemsInExistence(int count) {
        // Holds just the items made by this call. Indexing it up to count is valid only if no item
        // existed beforehand.
        std::vector<CollectableItem*> made;
        // A non-fatal check: if more than count items are alive, the loop makes none and the
        // caller gets an empty vector.
        EXPECT_LE(CollectableItem::ItemCountOnScene(), count);
        while (CollectableItem::ItemCountOnScene() < count) made.push_back(Make("Item")->AddComponent<CollectableItem>());
        return made;
    }
    void MakeView() {
        auto* object = Make("ProgressView");
        view = testing_support::AddHiddenView(object, 0.15f, 0.15f);
        fill = Make("ProgressFill")->AddComponent<engine::FillImage>();
        text = Make("ProgressText")->AddComponent<engine::TextLabel>();
        auto* progress = object->AddComponent<ProgressView>();
        progress->filler = fill;
        progress->fillText = text;
    }

    engine::UiView* view = nullptr;
    engine::FillImage* fill = nullptr;
    engine::TextLabel* text = nullptr;

private:
    int saved;
};

TEST_F(ProgressViewTest, FollowsSwallowingFreezesBetweenThePhasesFollowsThrowingAndHidesAfterThePour) {
    auto items = ItemsInExistence(20);
    MakeView();
    StepFrames(2, 0.075f);
    EXPECT_FALSE(view->IsVisible()) << "hidden until the collect phase";

    // Marks the end of the log so that only lines written by StartCollectPhase are compared, which
    // also shows that the count is logged once.
    const auto from = logLines.size();
    phases()->StartCollectPhase();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(LogsSince(from, {"item count"}), std::vector<std::string>{"item count on scene 20"});
    EXPECT_EQ(text->text, "0%");

    // 5 of 20 is 25%. No frame is stepped before the label is read, so it has to change inside
    // SetCollected.
    for (int i = 0; i < 5; ++i) items[i]->SetCollected(true);
    EXPECT_EQ(text->text, "25%");
    // The fill tweens from where it is (1, as authored, then on its way to 0) to 0.25 over 0.15 s.
    StepFrames(1, 0.075f);
    EXPECT_GT(fill->fillAmount, 0.25f);
    StepFrames(1, 0.075f);
    EXPECT_EQ(fill->fillAmount, 0.25f);

    // Writing the time ends the phase at once, without running the countdown through frames.
    phases()->TimeRemaining().SetValue(0);  // CollectEnded
    items[5]->SetCollected(true);
    StepFrames(3, 0.075f);
    EXPECT_EQ(text->text, "25%") << "frozen until the pour phase";
    EXPECT_EQ(fill->fillAmount, 0.25f);

    phases()->StartPourPhase();
    EXPECT_EQ(text->text, "30%") << "the pour phase starts from the counter as it stands";
    std::vector<std::string> texts;
    // The counter stands at 6, so the throws take it to 5, 4 and 3: 25%, 20% and 15%. Two frames
    // of 0.075 s give each 0.15 s tween time to finish before the fill is compared.
    for (int i = 0; i < 3; ++i) {
        Throw();
        texts.push_back(text->text);
        StepFrames(2, 0.075f);
        EXPECT_FLOAT_EQ(fill->fillAmount, static_cast<float>(5 - i) / 20) << "after throw " << i + 1;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"25%", "20%", "15%"}));

    phases()->EndPourPhase();
    EXPECT_TRUE(view->IsVisible());
    StepFrames(1, 0.075f);
    EXPECT_FALSE(view->IsVisible()) << "hidden one frame after the pour phase ends";
}

TEST_F(ProgressViewTest, TheShareIsOfTheItemsThatExistedWhenTheCollectPhaseBegan) {
    // The expected text is (counterStart + swallowed) / items: (3 + 2) / 4 gives 125%, and 2 / 3
    // gives 66.7, rounded to 67%.
    struct Case {
        const char* name;
        int items;         // in existence when the phase begins
        int counterStart;  // the process-wide counter then
        int swallowed;
        std::string text;
    };
    const Case cases[] = {
        {"40 items, 10 swallowed", 40, 0, 10, "25%"},
        {"non-throwable items of earlier levels still count", 20, 4, 0, "20%"},
        {"a level can end above 100%", 4, 3, 2, "125%"},
        {"whole percentages, rounded", 3, 0, 2, "67%"},
        {"one of three", 3, 0, 1, "33%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counter().SetValue(c.counterStart);
        auto items = ItemsInExistence(c.items);
        MakeView();
        StepFrames(1);
        phases()->StartCollectPhase();
        for (int i = 0; i < c.swallowed; ++i) items[i]->SetCollected(true);
        EXPECT_EQ(text->text, c.text);
        StepFrames(12);
        // stof stops at the percent sign, and the fill is capped at 1 where the label may exceed
        // 100%. The tolerance covers the label's rounding: 2/3 is 0.6667 against 0.67.
        EXPECT_NEAR(fill->fillAmount, std::min(1.f, std::stof(c.text) / 100), 0.005f);
        // Clean up: no items and no view are left for the next case.
        for (auto& object : world.Scenes().GetSceneAt(0)->Objects()) engine::SceneObject::Destroy(object.get());
        phases()->EndPourPhase();
        // The destroyed items must be out of the count before the next case: it may ask for fewer
        // items than this one had, as when 4 follow 20.
        StepFrames(1);
    }
}

TEST_F(ProgressViewTest, ASwallowedNonThrowableItemCountsAndItsDestructionLeavesTheShareAlone) {
    auto items = ItemsInExistence(20);
    MakeView();
    StepFrames(1);
    phases()->StartCollectPhase();
    items[0]->SetCollected(true);
    engine::SceneObject::Destroy(items[0]->Object());  // as the swallower does with it
    StepFrames(1);
    EXPECT_EQ(CollectableItem::ItemCountOnScene(), 19);
    EXPECT_EQ(text->text, "5%");
    // The second swallow is what tells the two totals apart: 1/20 and 1/19 both round to 5%, but
    // 2/20 is 10% and 2/19 would be 11%.
    items[1]->SetCollected(true);
    EXPECT_EQ(text->text, "10%") << "2 of the 20 there were, not of the 19 there are";
}

}  // namespace
