/*
 * Runs the two start-up hooks as an application would and checks which services they register,
 * which records the game raises and where the state machine comes to rest. Further tests drive the
 * same game through a CommandRunner, first from code and then from a button's action written in a
 * scene file. The last one checks that faulty actions are reported with the file, the place in it
 * and the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "framework/Commands.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/IPersistency.h"
#include "framework/ServiceLocator.h"
#include "framework/StoredSettingsPersistency.h"
#include "support/TempAssets.h"
#include "support/WorldFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Start-up hook 1 with an assets folder that has no "AppConfig": the base configuration.
class BaseStartupTest : public testing_support::WorldFixture {
protected:
    // The registry is emptied before the hook runs, because the hook registers services and a type
    // that is already present would be refused.
    BaseStartupTest() : assets(std::filesystem::temp_directory_path() / "hole-empty-assets") {
        std::filesystem::create_directories(assets.Root());
        ServiceLocator::Reset();
        ServiceLocator::ConfigureAfterAssembliesLoaded();
    }
    ~BaseStartupTest() override { ServiceLocator::Reset(); }
    engine::AssetDatabase assets;
};

TEST_F(BaseStartupTest, RegistersOnlyTheFrameworkServices) {
    EXPECT_NO_THROW(ServiceLocator::GetService<Game>());
    EXPECT_NO_THROW(ServiceLocator::GetService<EventBus>());
    EXPECT_NO_THROW(ServiceLocator::GetService<IPersistency>());
    // Persistency is registered under its interface. Lookup goes by exact type, so the
    // stored-settings class is not found under its own name.
    EXPECT_THROW(ServiceLocator::GetService<StoredSettingsPersistency>(), std::out_of_range);
}

TEST_F(BaseStartupTest, WithoutParticipantsStopsAtLoadingLevel) {
    std::vector<std::string> records;
    // Subscribed between the two hooks: the first creates the bus, and the second starts the
    // records that the test wants to hear.
    ServiceLocator::GetService<EventBus>()->Subscribe([&](const EventPtr& e) {
        if (auto* after = dynamic_cast<const AfterGameStateChanged*>(e.get()))
            records.push_back(ToString(after->OldState) + ">" + ToString(after->NewState));
        else if (dynamic_cast<const BeforeGameStateChanged*>(e.get())) records.push_back("Before");
        else if (dynamic_cast<const BeforeInitializeEvent*>(e.get())) records.push_back("BeforeInitialize");
        else if (dynamic_cast<const AfterInitializeEvent*>(e.get())) records.push_back("AfterInitialize");
    });
    ServiceLocator::ConfigureAfterSceneLoaded();
    // Nothing here completes the level loading, so the extra frames show that the game does not
    // leave LoadingLevel by itself.
    StepFrames(5);
    // The first pair goes from Initializing to Initializing: setting the state the game already
    // has still raises both records.
    EXPECT_EQ(records, (std::vector<std::string>{"Before", "Initializing>Initializing", "BeforeInitialize",
                                                 "AfterInitialize", "Before", "Initializing>LoadingLevel"}));
    EXPECT_EQ(ServiceLocator::GetService<Game>()->CurrentState(), GameState::LoadingLevel);
}

TEST_F(BaseStartupTest, CommandRunnerDrivesTheStateMachine) {
    auto* runner = Make("Runner")->AddComponent<CommandRunner>();
    // Commands run in list order, so the last one, LoseGame, decides the final state checked
    // below.
    runner->commands.push_back(std::make_unique<StartGame>());
    runner->commands.push_back(std::make_unique<LoseGame>());
    runner->Awake();  // prepares the commands added after creation
    runner->Run();
    EXPECT_EQ(ServiceLocator::GetService<Game>()->CurrentState(), GameState::Fail);
}

// A button's authored actions run a CommandRunner from data: the scene below is all it takes.
TEST_F(BaseStartupTest, AButtonsAuthoredActionRunsACommandRunner) {
    testing_support::TempAssets files("button-actions");
    // Commands are written by type name, and the action finds its target by object name. WinGame
    // comes last, so the expected state is Success.
    files.Write("scenes/Menu.json", R"({ "objects": [
        { "name": "Runner", "components": [ { "type": "CommandRunner", "commands": ["StartGame", "WinGame"] } ] },
        { "name": "WinButton", "components": [
            { "type": "UiButton", "onClick": [ { "call": "CommandRunner.Run", "target": "Runner" } ] } ] }
    ] })");
    engine::SceneFile::Build(files.database, "scenes/Menu.json", *world.Scenes().ActiveScene());
    StepFrames(1);
    auto* button = world.Scenes().ActiveScene()->Find("WinButton")->GetComponent<engine::UiButton>();
    // Click tells whether anything listened. Without the check, an action that was never connected
    // would show up only as a wrong state.
    EXPECT_TRUE(button->Click()) << "an action hears the click";
    EXPECT_EQ(ServiceLocator::GetService<Game>()->CurrentState(), GameState::Success);
}

TEST_F(BaseStartupTest, AnActionWithAnUnknownCallOrATargetWithoutTheComponentIsALoadError) {
    // Each case breaks one thing: the method called, the component on the target, or the target's
    // name.
    struct Case {
        const char* action;
        const char* message;
    } cases[] = {
        {R"({ "call": "CommandRunner.Fly", "target": "Runner" })", "no such call"},
        {R"({ "call": "CommandRunner.Run", "target": "Plain" })", "object \"Plain\" has no CommandRunner component"},
        {R"({ "call": "CommandRunner.Run", "target": "Nobody" })", "no object named \"Nobody\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        testing_support::TempAssets files("button-action-faults");
        // The button is the third object, its UiButton the first component and the action the
        // first entry, which gives /objects/2/components/0/onClick/0 in the error. Putting an
        // object ahead of it would change the path expected below.
        files.Write("scenes/Menu.json", std::string(R"({ "objects": [
            { "name": "Runner", "components": [ { "type": "CommandRunner" } ] },
            { "name": "Plain" },
            { "name": "Button", "components": [ { "type": "UiButton", "onClick": [ )") + c.action + R"( ] } ] }
        ] })");
        try {
            // Check takes no scene to fill, so the faults have to be found from the files alone.
            engine::SceneFile::Check(files.database, "scenes/Menu.json");
            // Records the failure and lets the loop go on to the next case, where FAIL would leave
            // the test.
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("scenes/Menu.json"), std::string::npos) << what;
            // The path ends in target for all three cases, the unknown call included.
            EXPECT_NE(what.find("/objects/2/components/0/onClick/0/target"), std::string::npos) << what;
            // The parts are searched for one by one, so the wording between them may change
            // freely.
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
