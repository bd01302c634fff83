#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "session/Options.h"
#include "session/Session.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"
#include "framework/Game.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GamePhaseManager.h"
#include "support/TempAssets.h"

namespace session_test {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

constexpr float dt = 1.f / 60.f;

// What a fresh load of a level leaves: the state machine, the phase and its countdown,
// the item counters and the loaded scenes.
struct Snapshot {
    GameState state;
    Phase phase;
    float timeRemaining;
    int collected;
    int itemsOnScene;
    int scenes;
    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << ToString(s.state) << " " << ToString(s.phase) << " time " << s.timeRemaining << " collected " << s.collected
               << " items " << s.itemsOnScene << " scenes " << s.scenes;
}

Snapshot Take(session::Session& session) {
    auto phases = ServiceLocator::GetService<GamePhaseManager>();
    return {ServiceLocator::GetService<Game>()->CurrentState(),
            phases->CurrentPhase(),
            phases->TimeRemaining().Value(),
            CollectableItem::CollectedItemCountOnScene().Value(),
            CollectableItem::ItemCountOnScene(),
            session.World().Scenes().SceneCount()};
}

// The demo of level 1 without its clicks: sweep, pour (the test presses play).
std::string LevelOneScript() {
    const auto path = std::filesystem::temp_directory_path() / ("hole-level-one-" + std::to_string(::getpid()) + ".script");
    std::ifstream demo(std::string(HOLE_SOURCE_DIR) + "/scripts/demo.script");
    std::ofstream script(path);
    for (std::string line; std::getline(demo, line);) {
        const bool levelTwo = line.find("NextLevelButton") != std::string::npos || line.find("UpgradeButton") != std::string::npos ||
                              line.find("PlayButton") != std::string::npos || line.find("quit") != std::string::npos;
        if (!levelTwo) script << line << '\n';
    }
    return path.string();
}

// A quiet headless run of level 1 on the demo's way through it (the summary comes only at a level's end).
session::Options LevelOneRun() {
    session::Options options;
    options.headless = true;
    options.assets = HOLE_ASSETS_DIR;
    options.script = LevelOneScript();
    options.summary = true;
    return options;
}

void StepUntilMainMenu(session::Session& session) {
    for (int i = 0; i < 120 && ServiceLocator::GetService<Game>()->CurrentState() != GameState::MainMenu; ++i) session.Step(dt);
}

// Restart Level from any phase leaves the game as the fresh load of level 1 did, no
// countdown runs on under the menu, the level loads once, and it plays again from the menu.
TEST(SessionRestart, FromAnyPhaseLeavesTheGameAsAFreshLoadOfTheLevel) {
    struct Case {
        const char* phase;
        double restartAt;
        Phase expectedBefore;
    } cases[] = {
        {"main menu", 0.3, Phase::PourEnded},
        {"collect", 12.0, Phase::Collect},
        {"collect ended", 31.0, Phase::CollectEnded},
        {"pour, a finger held", 35.0, Phase::Pour},
    };
    const session::Options options = LevelOneRun();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        session::Session session(options);
        session.Start();
        StepUntilMainMenu(session);
        for (int i = 0; i < 10; ++i) session.Step(dt);
        const Snapshot fresh = Take(session);

        while (session.Now() < c.restartAt) {
            if (session.Now() >= 0.5 && session.Now() < 0.5 + dt) session.Click("PlayButton");
            session.Step(dt);
        }
        ASSERT_EQ(Take(session).phase, c.expectedBefore);
        int loads = 0, phaseChanges = -1;  // the phase is handed over at once
        auto game = ServiceLocator::GetService<Game>();
        auto watchLoads = game->ObserveState().Subscribe([&](GameState s) { loads += s == GameState::LoadingLevel; });
        loads = 0;
        session.RestartLevel();
        session.Step(dt);  // the restart runs in this frame's input step
        StepUntilMainMenu(session);
        for (int i = 0; i < 10; ++i) session.Step(dt);
        EXPECT_EQ(Take(session), fresh);
        auto watchPhases = ServiceLocator::GetService<GamePhaseManager>()->ObservePhase().Subscribe([&](Phase) { ++phaseChanges; });

        // Longer than a whole collect phase: nothing of the old level comes back.
        for (int i = 0; i < 40 * 60; ++i) session.Step(dt);
        EXPECT_EQ(Take(session), fresh);
        EXPECT_EQ(loads, 1) << "one reload";
        EXPECT_EQ(phaseChanges, 0) << "no countdown ran on under the menu";
        watchLoads.Dispose();
        watchPhases.Dispose();

        session.Click("PlayButton");
        session.Step(dt);
        auto phases = ServiceLocator::GetService<GamePhaseManager>();
        EXPECT_EQ(phases->CurrentPhase(), Phase::Collect);
        EXPECT_EQ(phases->TimeRemaining().Value(), phases->GetMaxTime());
    }
    std::filesystem::remove(options.script);
}

// After a won level the sequence has moved on; Restart level plays the won level again, and
// the next win moves on from it as before.
TEST(SessionRestart, AfterAWinLoadsThatSameLevelAgain) {
    const session::Options options = LevelOneRun();
    session::Session session(options);
    session.Start();
    StepUntilMainMenu(session);
    auto game = ServiceLocator::GetService<Game>();
    auto levels = ServiceLocator::GetService<SceneBasedGameLevels>();
    auto& scenes = session.World().Scenes();
    while (session.Now() < 120 && game->CurrentState() != GameState::Success) {
        if (session.Now() >= 0.5 && session.Now() < 0.5 + dt) session.Click("PlayButton");
        session.Step(dt);
    }
    ASSERT_EQ(game->CurrentState(), GameState::Success) << "the demo's way wins level 1";
    ASSERT_EQ(scenes.GetSceneAt(0)->BuildIndex(), 1);
    ASSERT_EQ(levels->CurrentSceneIndex(), 2) << "the win moved the sequence on";
    for (int i = 0; i < 30; ++i) session.Step(dt);  // the end-of-level card is up

    session.RestartLevel();
    session.Step(dt);
    StepUntilMainMenu(session);
    EXPECT_EQ(scenes.GetSceneAt(0)->BuildIndex(), 1) << "the won level again, not the next one";
    EXPECT_EQ(levels->CurrentSceneIndex(), 1);
    EXPECT_EQ(levels->GetIndexProvider().Next(), 2) << "and the sequence goes on from it";
    std::filesystem::remove(options.script);
}

// The level's progress bar, and the panel that holds it, stay up while the items are poured,
// and the share they show runs back down with every throw; they go once the pour has ended.
TEST(LevelHud, TheProgressBarStaysUpWhilePouringAndRunsBackDown) {
    const session::Options options = LevelOneRun();
    session::Session session(options);
    session.Start();
    StepUntilMainMenu(session);
    auto phases = ServiceLocator::GetService<GamePhaseManager>();
    const auto* level = session.World().Scenes().GetSceneAt(0);
    const auto shown = [&] {
        return level->Find("CollectBars")->GetComponent<engine::UiView>()->IsVisible() &&
               level->Find("ProgressPanel")->GetComponent<engine::UiView>()->IsVisible();
    };
    const auto percent = [&] { return std::stoi(level->Find("ProgressText")->GetComponent<engine::TextLabel>()->text); };
    while (session.Now() < 120 && phases->CurrentPhase() != Phase::Pour) {
        if (session.Now() >= 0.5 && session.Now() < 0.5 + dt) session.Click("PlayButton");
        session.Step(dt);
    }
    ASSERT_EQ(phases->CurrentPhase(), Phase::Pour);
    const int atPour = percent();
    std::vector<int> seen;
    int framesShown = 0, framesPoured = 0;
    for (; session.Now() < 180 && phases->CurrentPhase() == Phase::Pour; ++framesPoured) {
        session.Step(dt);
        framesShown += shown();
        if (seen.empty() || seen.back() != percent()) seen.push_back(percent());
    }
    ASSERT_EQ(phases->CurrentPhase(), Phase::PourEnded);
    EXPECT_GE(framesShown, framesPoured - 1) << "shown all through the pour";
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend())) << "it only runs down";
    // The counter is the process's (earlier levels may have left it above 0): the drop is this level's.
    EXPECT_GT(atPour - seen.back(), 40) << "most of the items were thrown";
    for (int i = 0; i < 30; ++i) session.Step(dt);
    EXPECT_FALSE(shown()) << "hidden after the pour";
    std::filesystem::remove(options.script);
}

// A component that fails in its start step, for the run below.
struct FailsToStart : engine::Component {
    HOLE_COMPONENT(FailsToStart)
    void Start() override { throw std::runtime_error("cannot start"); }
};
HOLE_REGISTER_COMPONENT(FailsToStart)

// A headless run goes on after a component's error, tells it, and ends with status 1.
TEST(SessionErrors, AHeadlessRunThatLoggedACallbackErrorExitsWithOne) {
    struct Case {
        const char* components;
        int status;
        bool told;
    } cases[] = {
        {R"([ { "type": "FailsToStart" } ])", 1, true},
        {R"([])", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        testing_support::TempAssets assets("callback-errors");
        assets.Write("build.json", R"({ "scenes": ["scenes/Start.json"] })");
        assets.Write("scenes/Start.json", R"({ "objects": [] })");
        assets.Write("scenes/Faulty.json", std::string(R"({ "objects": [ { "name": "Faulty", "components": )") + c.components + "} ] }");
        session::Options options;
        options.headless = true;
        options.assets = assets.root.string();
        options.scene = "Faulty";
        options.seconds = 0.5;
        options.trace = "/dev/null";
        std::stringstream err;
        auto* previous = std::cerr.rdbuf(err.rdbuf());
        const int status = session::RunHeadless(options);
        std::cerr.rdbuf(previous);
        EXPECT_EQ(status, c.status) << err.str();
        EXPECT_EQ(err.str().find("Error in Start of FailsToStart on \"Faulty\": cannot start") != std::string::npos, c.told) << err.str();
    }
}

}  // namespace session_test
