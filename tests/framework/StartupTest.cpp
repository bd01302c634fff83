#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "framework/Commands.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/IPersistency.h"
#include "framework/ServiceLocator.h"
#include "framework/StoredSettingsPersistency.h"
#include "support/WorldFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Start-up hook 1 with an assets folder that has no "AppConfig": the base configuration.
class BaseStartupTest : public testing_support::WorldFixture {
protected:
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
    EXPECT_THROW(ServiceLocator::GetService<StoredSettingsPersistency>(), std::out_of_range);
}

TEST_F(BaseStartupTest, WithoutParticipantsStopsAtLoadingLevel) {
    std::vector<std::string> records;
    ServiceLocator::GetService<EventBus>()->Subscribe([&](const EventPtr& e) {
        if (auto* after = dynamic_cast<const AfterGameStateChanged*>(e.get()))
            records.push_back(ToString(after->OldState) + ">" + ToString(after->NewState));
        else if (dynamic_cast<const BeforeGameStateChanged*>(e.get())) records.push_back("Before");
        else if (dynamic_cast<const BeforeInitializeEvent*>(e.get())) records.push_back("BeforeInitialize");
        else if (dynamic_cast<const AfterInitializeEvent*>(e.get())) records.push_back("AfterInitialize");
    });
    ServiceLocator::ConfigureAfterSceneLoaded();
    StepFrames(5);
    EXPECT_EQ(records, (std::vector<std::string>{"Before", "Initializing>Initializing", "BeforeInitialize",
                                                 "AfterInitialize", "Before", "Initializing>LoadingLevel"}));
    EXPECT_EQ(ServiceLocator::GetService<Game>()->CurrentState(), GameState::LoadingLevel);
}

TEST_F(BaseStartupTest, CommandRunnerDrivesTheStateMachine) {
    auto* runner = Make("Runner")->AddComponent<CommandRunner>();
    runner->commands.push_back(std::make_unique<StartGame>());
    runner->commands.push_back(std::make_unique<LoseGame>());
    runner->Awake();  // prepares the commands added after creation
    runner->Run();
    EXPECT_EQ(ServiceLocator::GetService<Game>()->CurrentState(), GameState::Fail);
}

}  // namespace
