/*
 * Checks how the countdown display turns the remaining time and the current phase into a label, a
 * fill and a low-time animation. Some tests let the countdown run by stepping frames; others write
 * TimeRemaining directly and read the result at once. MakeView wires a fresh set of objects, and a
 * frame is stepped before a phase starts. While counting, the label uses the engine's decimal
 * separator, but the end of the time is marked with the fixed text 0,0, whatever the separator.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/effects/TweenAnimation.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/TimerView.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

// A countdown display for a 30 s collect phase: the label, a fill authored at 0.7 on an
// object of its own, and a looping low-time animation that does not play by itself.
class TimerViewTest : public ComponentFixture {
protected:
    TimerViewTest() : ComponentFixture(30) {}

    TimerView* MakeView() {
        auto* labelObject = Make("TimerLabel");
        // Starts inactive so that the tests can tell that the view itself switches the label on.
        labelObject->SetActive(false);
        label = labelObject->AddComponent<engine::TextLabel>();
        fill = Make("TimerFill")->AddComponent<engine::FillImage>();
        // Neither full nor empty, so a write to the fill before the phase would show.
        fill->fillAmount = 0.7f;
        animation = Make("TimerPulse")->AddComponent<engine::TweenAnimation>();
        animation->playOnStart = false;
        // A looping animation does not run out by itself, so when IsPlaying turns false it has
        // been paused.
        animation->loops = -1;
        auto* view = Make("TimerView")->AddComponent<TimerView>();
        view->timer = label;
        view->filler = fill;
        view->tweenAnimation = animation;
        // Tells the view which purchase concerns it; applying a different upgrade leaves the label
        // and fill as they are.
        view->upgradeSetup = timeUpgrade;
        return view;
    }
    float Remaining() { return phases()->TimeRemaining().Value(); }

    // Shared by the view and the test: the upgrade test applies the same object that MakeView
    // handed over.
    std::shared_ptr<UpgradeSetup> timeUpgrade = MakeUpgrade("CollectPhaseTimeLevel");
    engine::TextLabel* label = nullptr;
    engine::FillImage* fill = nullptr;
    engine::TweenAnimation* animation = nullptr;
};

TEST_F(TimerViewTest, CountsDownTheCollectPhaseAndEndsOnZeroZero) {
    MakeView();
    StepFrames(1, 0.1f);
    EXPECT_EQ(label->text, "30.0") << "the full time before the phase";
    EXPECT_TRUE(label->Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.7f) << "the fill stays as authored until the phase";

    phases()->StartCollectPhase();
    EXPECT_EQ(label->text, "30.0") << "the time left over from before is replaced at once";
    std::vector<std::string> labels;
    bool playedEarly = false, playingAt49 = false;
    // Stays at -1, and so fails the later check, if the label never reads 15.0.
    float fillAt15 = -1;
    // The 40 s limit ends the loop even if a 30 s countdown fails to finish.
    while (phases()->CurrentPhase() == Phase::Collect && Now() < 40) {
        StepFrames(1, 0.1f);
        labels.push_back(label->text);
        if (label->text == "15.0") fillAt15 = fill->fillAmount;
        // Repeated subtraction of 0.1 drifts, so the value meant as 5.0 may lie just above 5. The
        // limit of 5.05 falls between the ticks near 5.1, which must be silent, and 5.0, which may
        // start the animation.
        if (Remaining() > 5.05f) playedEarly = playedEarly || animation->IsPlaying();
        if (label->text == "4.9") playingAt49 = animation->IsPlaying();
    }
    // Fatal, because the next line forms begin() + 3, which is undefined for a shorter vector.
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 3), (std::vector<std::string>{"29.9", "29.8", "29.7"}));
    // 15 of 30 seconds is half the bar; the tolerance allows for the drift of the summed ticks.
    EXPECT_NEAR(fillAt15, 0.5f, 1e-4f);
    EXPECT_FALSE(playedEarly) << "no low-time animation while more than 5 s remain";
    EXPECT_TRUE(playingAt49);
    EXPECT_EQ(labels.back(), "0,0");
    EXPECT_FALSE(animation->IsPlaying()) << "paused when the time is up";
    EXPECT_EQ(fill->fillAmount, 0.f);
    EXPECT_EQ(phases()->CurrentPhase(), Phase::CollectEnded);
    StepFrames(5, 0.1f);
    EXPECT_EQ(label->text, "0,0") << "CollectEnded changes nothing";
    EXPECT_TRUE(label->Object()->ActiveSelf());
}

TEST_F(TimerViewTest, TheLowTimeAnimationStartsAtTheFirstValueOfFiveOrLessAndPausesAtTheFirstOfZeroOrLess) {
    struct Case {
        const char* name;
        std::vector<float> remaining;  // set one after the other, once the phase has run a frame
        std::vector<bool> playing;     // after each
        bool pauseByHand;              // after each check, so that a second restart would show
        std::string finalText;
    };
    const Case cases[] = {
        {"5.1 does not start it, 5.0 does", {5.1f, 5.0f}, {false, true}, false, "5.0"},
        {"a jump below 5 starts it", {7, 3.2f}, {false, true}, false, "3.2"},
        {"started once: later low values do not restart it", {4, 4.5f, 2}, {true, false, false}, true, "2.0"},
        {"a tiny negative time pauses it and shows 0,0", {4.f, -1e-6f}, {true, false}, false, "0,0"},
        {"exactly 0 pauses it", {0.2f, 0.f}, {true, false}, false, "0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = MakeView();
        // Leaves the phase of the previous case so that the start below is a new phase. In the
        // first case the manager is already in PourEnded and the call changes nothing.
        phases()->EndPourPhase();
        StepFrames(1, 0.01f);
        phases()->StartCollectPhase();
        StepFrames(2, 0.01f);  // the phase's delayed frame has passed; the countdown has not ticked
        EXPECT_FALSE(animation->IsPlaying()) << "the full time left at the start";
        for (std::size_t i = 0; i < c.remaining.size(); ++i) {
            // The written values stand until the next write, because no frame is stepped inside
            // this loop and the countdown cannot tick in between.
            phases()->TimeRemaining().SetValue(c.remaining[i]);
            EXPECT_EQ(animation->IsPlaying(), c.playing[i]) << "at " << c.remaining[i];
            // In the third case the animation starts at 4 and is paused here; if 4.5 or 2 started
            // it again, the next check would see it playing.
            if (c.pauseByHand) animation->Pause();
        }
        EXPECT_EQ(label->text, c.finalText);
        // Removes the view so that it no longer reacts in the next case. Its label, fill and
        // animation objects stay behind, but MakeView points the fields at new ones.
        engine::SceneObject::Destroy(view->Object());
        StepFrames(1, 0.01f);
    }
}

TEST_F(TimerViewTest, TheLowTimeAnimationStartsOnlyOnceInTheLifeOfTheView) {
    // A flat curve gives a 1 s phase, which lies wholly below the 5 s limit, so the animation has
    // its one start in the first phase.
    SetCurve(config->SkillCurves->CollectPhaseTimeCurve, 1, 1);
    MakeView();
    StepFrames(1, 0.1f);
    phases()->StartCollectPhase();
    while (phases()->CurrentPhase() == Phase::Collect) StepFrames(1, 0.1f);
    ASSERT_FALSE(animation->IsPlaying());
    ASSERT_EQ(label->text, "0,0");
    // Without these frames two countdowns could overlap in the second phase and take 0.2 s off per
    // tick, and the first label would not be 0.9.
    StepFrames(3, 0.1f);  // the countdown of the first phase stops at its next tick
    EXPECT_EQ(label->text, "0,0");
    phases()->StartCollectPhase();
    std::vector<std::string> labels;
    while (phases()->CurrentPhase() == Phase::Collect) {
        StepFrames(1, 0.1f);
        labels.push_back(label->text);
        EXPECT_FALSE(animation->IsPlaying());
    }
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0], "0.9") << "the label still counts";
    EXPECT_NE(labels.back(), "0,0") << "the end of a later phase is not marked either";
}

TEST_F(TimerViewTest, ACollectTimeUpgradeInTheMenuShowsTheNewFullTimeAtOnce) {
    SetCurve(config->SkillCurves->CollectPhaseTimeCurve, 30, 40);  // +1 s per purchase of 0.1
    auto speedUpgrade = MakeUpgrade("HoleSpeedLevel");
    MakeView();
    StepFrames(1);
    struct Case {
        const char* name;
        std::shared_ptr<UpgradeSetup> bought;
        char separator;
        std::string text;
        float fill;
    };
    const Case cases[] = {
        {"another kind of upgrade changes nothing", speedUpgrade, '.', "30.0", 0.4f},
        {"its own upgrade", timeUpgrade, '.', "31.0", 1},
        {"written with the current separator", timeUpgrade, ',', "32,0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SetDecimalSeparator(c.separator);
        // Reset before each purchase, so the fill shows whether that purchase wrote it: it stays
        // at 0.4 for the other upgrade and jumps to 1 for its own.
        fill->fillAmount = 0.4f;
        c.bought->Apply(*attributes());
        EXPECT_EQ(label->text, c.text);
        EXPECT_FLOAT_EQ(fill->fillAmount, c.fill);
    }
    // The separator is engine-wide state, so it is put back before the labels below and before
    // later tests.
    engine::SetDecimalSeparator('.');
    phases()->StartCollectPhase();
    StepFrames(1, 0.1f);
    StepFrames(1, 0.1f);
    // Two purchases raised the full time from 30 to 32 s, and two ticks of 0.1 s leave 31.8.
    // Divided by the old 30 the share would be above 1.
    EXPECT_EQ(label->text, "31.8");
    EXPECT_NEAR(fill->fillAmount, 31.8f / 32, 1e-5f) << "measured against the new full time";
}

TEST_F(TimerViewTest, TheLabelIsHiddenInThePourPhaseOnly) {
    MakeView();
    // The cases build on each other: each act starts from the phase the previous one left, so
    // their order must follow the phase cycle.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool shown;
    };
    const Case cases[] = {
        {"main menu (PourEnded), at start", [&] { StepFrames(1); }, true},
        {"Collect", [&] { phases()->StartCollectPhase(); }, true},
        {"CollectEnded", [&] { phases()->TimeRemaining().SetValue(0); }, true},
        {"Pour", [&] { phases()->StartPourPhase(); }, false},
        {"PourEnded", [&] { phases()->EndPourPhase(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(label->Object()->ActiveSelf(), c.shown);
        EXPECT_TRUE(fill->Object()->ActiveSelf()) << "the fill is not switched";
    }
}

}  // namespace
