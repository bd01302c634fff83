/*
 * The collect countdown is run frame by frame to pin down how long it lasts, how it ends and what
 * it publishes on the way. Tests configure a collect time, start the phase, step the world and
 * watch the phase and the remaining time through subscriptions. Separate fixtures vary the rules:
 * a countdown of zero, a field cleared early, and a level that brings its own time. The
 * configuration must be complete before the phase starts, since the start sets the remaining time
 * from it.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "game/GameFixture.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/UpgradableAttributes.h"
#include "support/TempAssets.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::GameFixture;

class CountdownTest : public GameFixture {
protected:
    explicit CountdownTest(float seconds = 5) : GameFixture(3, seconds) { config->ConfigureAfterAssembliesLoaded(); }
    // Counts the changes of the remaining time until the collect phase ends. Skipping one value
    // drops the current one, which is delivered on subscribing and is no tick. The limit of 120 s
    // keeps a phase that fails to end from hanging the test.
    int Ticks(GamePhaseManager& manager) {
        int ticks = 0;
        auto subscription = manager.TimeRemaining().AsObservable().Skip(1).Subscribe([&](float) { ++ticks; });
        while (manager.CurrentPhase() == Phase::Collect && Now() < 120) StepFrames(1, 0.1f);
        subscription.Dispose();
        return ticks;
    }
};

TEST_F(CountdownTest, AFreshManagerIsInPourEndedWithNoTime) {
    EXPECT_EQ(phases()->CurrentPhase(), Phase::PourEnded);
    EXPECT_EQ(phases()->TimeRemaining().Value(), 0.f);
}

TEST_F(CountdownTest, FiveSecondsEndAfterFiftyOneTicksOfSinglePrecision) {
    auto manager = phases();
    manager->StartCollectPhase();
    // Fifty steps of 0.1 s should use up 5 s, but single precision leaves about 0.0000025 s over.
    // That is still above zero, so a 51st tick is needed and takes the time to -0.09999748.
    EXPECT_EQ(Ticks(*manager), 51);
    EXPECT_EQ(manager->CurrentPhase(), Phase::CollectEnded);
    EXPECT_NEAR(manager->TimeRemaining().Value(), -0.09999748f, 1e-6);
}

class ZeroCountdownTest : public CountdownTest {
protected:
    ZeroCountdownTest() : CountdownTest(0) {}
};

TEST_F(ZeroCountdownTest, ZeroTimeEndsInsideTheCallAndTheIntervalStopsUntouched) {
    std::vector<Phase> seen;
    phases()->ObservePhase().Skip(1).Subscribe([&](Phase p) { seen.push_back(p); });
    phases()->StartCollectPhase();
    // Both phases are recorded before a single frame has run, so the end comes from the start call
    // itself and not from a tick.
    EXPECT_EQ(seen, (std::vector<Phase>{Phase::Collect, Phase::CollectEnded}));
    // Any tick in these frames would push the time below zero, so an exact 0 shows that the
    // interval took nothing off.
    StepFrames(5, 0.1f);
    EXPECT_EQ(phases()->TimeRemaining().Value(), 0.f);
}

TEST_F(CountdownTest, ASecondStartRunsTwoIntervalsAndEndsOnceWithTwoSignals) {
    auto manager = phases();
    int ended = 0, collectEnded = 0;
    manager->CollectPhaseEnded.Subscribe([&](rx::Unit) { ++ended; });
    manager->ObservePhase().Skip(1).Subscribe([&](Phase p) { collectEnded += p == Phase::CollectEnded; });
    manager->StartCollectPhase();
    StepFrames(10, 0.1f);
    manager->StartCollectPhase();
    const float before = manager->TimeRemaining().Value();
    StepFrames(1, 0.1f);
    // Both intervals take 0.1 s off the same remaining time in one frame, which makes 0.2 s.
    EXPECT_NEAR(before - manager->TimeRemaining().Value(), 0.2f, 1e-4);
    while (manager->CurrentPhase() == Phase::Collect) StepFrames(1, 0.1f);
    // Each interval signals the end for itself, while the phase can change to CollectEnded just
    // once.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(collectEnded, 1);
}

TEST_F(CountdownTest, EndPourPhaseInPourEndedPublishesNothing) {
    int changes = 0;
    phases()->ObservePhase().Skip(1).Subscribe([&](Phase) { ++changes; });
    phases()->EndPourPhase();
    EXPECT_EQ(changes, 0);
}

// Two items lie in the field; at 1 s of a 5 s countdown the hole swallows them (or one).
// With the setting off the countdown alone ends the phase, exactly as without items; with
// it on, a cleared field ends the phase a second after the last swallow, the countdown
// stops where it is and its seconds are paid, one coin each; an item left loose keeps
// the phase to its countdown.
struct ClearedFieldCase {
    const char* name;
    bool endWhenFieldCleared;
    int swallowed;
    // World time in seconds: 5.1 is 51 ticks of 0.1 s, and 2.0 is the swallow at 1 s plus the wait
    // of one second.
    double endsAt;
    // Clearing the field at 2 s of a 5 s countdown leaves 3 s, hence 3 coins; a countdown that
    // runs out pays nothing.
    int bonus;
    float timeLeft;
};

class ClearedFieldTest : public testing_support::GameFixture, public ::testing::WithParamInterface<ClearedFieldCase> {
protected:
    ClearedFieldTest() : GameFixture(3, 5) {
        // googletest sets the parameter before it constructs the fixture, so it can be read in the
        // constructor.
        config->CollectPhase.endWhenFieldCleared = GetParam().endWhenFieldCleared;
        config->ConfigureAfterAssembliesLoaded();
    }
};

TEST_P(ClearedFieldTest, TheCountdownOrAClearedFieldEndsThePhase) {
    const ClearedFieldCase& c = GetParam();
    std::vector<CollectableItem*> items;
    for (int i = 0; i < 2; ++i) items.push_back(Make("Item")->AddComponent<CollectableItem>());
    ASSERT_EQ(CollectableItem::LooseItemCountOnScene().Value(), 2);
    int clearedEvents = 0;
    auto cleared = bus()->AsObservable<FieldClearedEvent>().Subscribe([&](auto) { ++clearedEvents; });
    auto manager = phases();
    manager->StartCollectPhase();
    while (manager->CurrentPhase() == Phase::Collect && Now() < 20) {
        StepFrames(1, 0.05f);
        // Both swallowing cases collect the first item, so its flag keeps the swallow from being
        // repeated on later frames.
        if (Now() >= 1.0 && !items[0]->Collected())
            for (int i = 0; i < c.swallowed; ++i) items[static_cast<std::size_t>(i)]->SetCollected(true);
    }
    EXPECT_EQ(manager->CurrentPhase(), Phase::CollectEnded);
    // The tolerance is a little more than one frame of 0.05 s, as the end is noticed only after a
    // whole frame.
    EXPECT_NEAR(Now(), c.endsAt, 0.06);
    EXPECT_EQ(money()->CurrentMoney(), c.bonus);
    EXPECT_EQ(clearedEvents, c.endWhenFieldCleared && c.swallowed == 2 ? 1 : 0);
    // Another second passes here: a countdown still running would fall from 3 to 2.
    StepFrames(20, 0.05f);
    EXPECT_NEAR(manager->TimeRemaining().Value(), c.timeLeft, 1e-4) << "the countdown stopped where the field was cleared";
    cleared.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearedFieldTest,
                         ::testing::Values(ClearedFieldCase{"Off", false, 2, 5.1, 0, -0.09999748f},
                                           ClearedFieldCase{"OnFieldCleared", true, 2, 2.0, 3, 3.0f},
                                           ClearedFieldCase{"OnAnItemLeft", true, 1, 5.1, 0, -0.09999748f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A level's own collect time replaces the curve's value at upgrade level 0 while the level
// is loaded; the upgrades still add what they add along the curve.
class LevelCollectTimeTest : public GameFixture {
protected:
    LevelCollectTimeTest() : GameFixture(2), assets("level-time") {
        SetCurve(config->SkillCurves->CollectPhaseTimeCurve, 5, 15);
        assets.Write("Level1.json", R"({"objects": [{"name": "Rules", "components": [{"type": "LevelCollectTime", "seconds": 20}]}]})");
        // The builder runs when level 1 is loaded, so it must be in place before StartUp; it reads
        // the file written just above.
        builders[1] = [this](engine::Scene& scene) { engine::SceneFile::Build(assets.database, "Level1.json", scene); };
        StartUp();
        // The curve runs from 5 to 15, so 0.3 gives 5 + 0.3 × 10 = 8. The upgrades' share is 3 s,
        // and the level's own 20 s becomes 23.
        Locator::GetService<UpgradableAttributes>()->CollectPhaseTimeLevel = 0.3f;
    }
    testing_support::TempAssets assets;
};

TEST_F(LevelCollectTimeTest, TheLevelsTimePlusWhatTheUpgradesAddHoldsWhileTheLevelIsLoaded) {
    EXPECT_FLOAT_EQ(phases()->GetMaxTime(), 8.f) << "before the level: the curve's value";
    StepFrames(3);
    ASSERT_EQ(CurrentLevelIndex(), 1);
    EXPECT_FLOAT_EQ(phases()->GetMaxTime(), 23.f);
    phases()->StartCollectPhase();
    EXPECT_FLOAT_EQ(phases()->TimeRemaining().Value(), 23.f);
    game()->WinGame();
    // Winning moves on to level 2, which has no time of its own, so loading it must bring back the
    // curve's 8 s.
    game()->LoadLevel();
    StepFrames(3);
    ASSERT_EQ(CurrentLevelIndex(), 2);
    EXPECT_FLOAT_EQ(phases()->GetMaxTime(), 8.f) << "a level without its own time: the curve's again";
}
