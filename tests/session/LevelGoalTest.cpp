/*
 * Plays level 1 headless once per goal setting and checks how the run ends, what the end card
 * shows and where its button leads. The fixture writes a filtered copy of the demo script to a
 * temporary file, which the session's options then name as their script. Each case starts a
 * session, replaces the loaded level's goal before play begins, steps to the end card, then clicks
 * the expected button and waits for the menu.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "framework/Game.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/flow/LevelGoal.h"
#include "game/flow/PlayedLevels.h"
#include "session/LoadedComponents.h"
#include "session/Options.h"
#include "session/Session.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

constexpr float dt = 1.f / 60.f;

// Level 1 as the demo plays it (48 of its 49 fruit swallowed, every one poured) up to the
// end card; the test clicks on.
class LevelGoalTest : public ::testing::Test {
protected:
    // The process id in the file name keeps test processes that run at the same time from
    // overwriting each other's script.
    LevelGoalTest() : script(std::filesystem::temp_directory_path() / ("hole-goal-" + std::to_string(::getpid()) + ".script")) {
        std::ifstream demo(HOLE_SOURCE_DIR "/scripts/demo.script");
        std::ofstream out(script);
        for (std::string line; std::getline(demo, line);)
            if (line.find("NextLevelButton") == std::string::npos && line.find("quit") == std::string::npos &&
                line.find("UpgradeButton") == std::string::npos)
                out << line << '\n';
    }
    ~LevelGoalTest() override { std::filesystem::remove(script); }

    session::Options Options() const {
        session::Options options;
        options.headless = true;
        options.assets = HOLE_ASSETS_DIR;
        options.script = script.string();
        options.summary = true;
        return options;
    }

    template <class T>
    static T* Find(session::Session& session) {
        T* found = nullptr;
        session::ForEachLoaded<T>(session.World(), false, [&](engine::SceneObject&, T& component) { found = &component; });
        return found;
    }
    // Searches all loaded scenes and returns the last match, or null; destroyed objects can still
    // be in a scene's list, so they are skipped.
    static engine::SceneObject* Object(session::Session& session, const std::string& name) {
        engine::SceneObject* found = nullptr;
        auto& scenes = session.World().Scenes();
        for (int i = 0; i < scenes.SceneCount(); ++i)
            for (auto& object : scenes.GetSceneAt(i)->Objects())
                if (!object->IsDestroyed() && object->Name() == name) found = object.get();
        return found;
    }
    // The time is read on the session's own clock, not counted from the call: 0.3 and then 0.5
    // steps only the 0.2 s between them, and a time already reached steps nothing.
    static void StepUntil(session::Session& session, double time) {
        while (session.Now() < time) session.Step(dt);
    }

    std::filesystem::path script;
};

// The level's goal decides the end: no target wins as before; a result below one star
// fails with the try-again button, which loads the same level at the same number; the
// stars earned light on the card and stay the level's best.
TEST_F(LevelGoalTest, TheGoalDecidesBetweenTheNextLevelAndTryingAgain) {
    struct Case {
        const char* name;
        GoalTarget target;
        // The thresholds are placed around one and the same run: its 48 items miss 60 and fail,
        // but against 10, 48 and 49 they reach the second and not the third, which gives two
        // stars.
        float one, two, three;
        GameState end;
        int stars;
        const char* title;
        const char* button;
        int sceneAfter;
        int levelNumberAfter;
    } cases[] = {
        {"no target", GoalTarget::None, 0, 0, 0, GameState::Success, 0, "LEVEL COMPLETE!", "NextLevelButton", 2, 2},
        {"too few items", GoalTarget::Items, 60, 70, 80, GameState::Fail, 0, "LEVEL FAILED", "TryAgainButton", 1, 1},
        {"one star of the worth", GoalTarget::Worth, 0.5f, 0.995f, 1, GameState::Success, 1, "LEVEL COMPLETE!", "NextLevelButton", 2, 2},
        {"two stars of items", GoalTarget::Items, 10, 48, 49, GameState::Success, 2, "LEVEL COMPLETE!", "NextLevelButton", 2, 2},
        {"every star", GoalTarget::Worth, 0.2f, 0.4f, 0.9f, GameState::Success, 3, "LEVEL COMPLETE!", "NextLevelButton", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A session for each case, since the level number and best stars are expected to start
        // afresh: every win leads to level 2, whatever the case before did.
        session::Session session(Options());
        session.Start();
        StepUntil(session, 0.3);
        auto* goal = Find<LevelGoal>(session);
        ASSERT_NE(goal, nullptr) << "level 1 has a goal";
        // The goal can be changed only once the level is loaded, hence the steps before, and it
        // has to be in place before the play button is clicked.
        goal->target = c.target;
        goal->oneStar = c.one;
        goal->twoStars = c.two;
        goal->threeStars = c.three;
        StepUntil(session, 0.5);
        session.Click("PlayButton");
        StepUntil(session, 58);

        auto game = ServiceLocator::GetService<Game>();
        EXPECT_EQ(game->CurrentState(), c.end);
        EXPECT_EQ(goal->Stars(), c.stars);
        EXPECT_EQ(Object(session, "EndTitle")->GetComponent<engine::TextLabel>()->text, c.title);
        for (const char* button : {"NextLevelButton", "TryAgainButton"})
            EXPECT_EQ(Object(session, button)->ActiveInHierarchy(), std::string(button) == c.button) << button;
        EXPECT_EQ(Object(session, "StarRow")->ActiveInHierarchy(), c.target != GoalTarget::None);
        int lit = 0;
        for (const char* star : {"Star1", "Star2", "Star3"})
            lit += Object(session, star)->GetComponent<engine::UiImage>()->sprite->Path() == "sprites/StarEarned.json";
        // Without a target the star row is hidden, so the sprites in it are not checked.
        if (c.target != GoalTarget::None) {
            EXPECT_EQ(lit, c.stars);
        }
        EXPECT_EQ(ServiceLocator::GetService<PlayedLevels>()->BestStars(1), c.stars);

        session.Click(c.button);
        // Waits at most 120 frames, 2 s at this step, and stops at the menu; if the time runs out,
        // the next check fails.
        for (int i = 0; i < 120 && game->CurrentState() != GameState::MainMenu; ++i) session.Step(dt);
        EXPECT_EQ(game->CurrentState(), GameState::MainMenu);
        EXPECT_EQ(ServiceLocator::GetService<SceneBasedGameLevels>()->CurrentSceneIndex(), c.sceneAfter);
        EXPECT_EQ(ServiceLocator::GetService<PlayedLevels>()->LevelNumber.Value(), c.levelNumberAfter);
    }
}

}  // namespace
