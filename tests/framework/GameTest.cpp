/*
 * Drives the game's state machine directly and compares two views of it: the state stream, which
 * skips repeats, and the records on the bus, which do not. The start-up tests add participants
 * while BeforeInitialize is being delivered, then let their tasks finish or fail to see how far
 * the chain goes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/FrameworkFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

class GameTest : public testing_support::FrameworkFixture {};

// Hands out a task chosen by the test, so the test decides when and how it ends. The list of
// participants takes its bare address, so the object has to outlive the initialization.
struct Participant : IInitializable {
    rx::Task task;
    explicit Participant(rx::Task task) : task(std::move(task)) {}
    rx::Task Initialize() override { return task; }
};

TEST_F(GameTest, StartGameTwicePublishesOnceButRaisesTwoPairs) {
    std::vector<GameState> states;
    game->ObserveState().Subscribe([&](GameState s) { states.push_back(s); });
    records.clear();
    game->StartGame();
    game->StartGame();
    // Initializing is heard on subscribing, before StartGame. The second StartGame goes from
    // InGame to InGame: the stream stays silent, but the bus still gets a Before and an After.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Initializing, GameState::InGame}));
    EXPECT_EQ(records, (std::vector<std::string>{"Before", "After Initializing>InGame", "Before", "After InGame>InGame"}));
}

TEST_F(GameTest, NestedChangeRunsInsideAndTheOuterRecordCarriesTheLatestState) {
    // Subscribed ahead of seenByLater, so it changes the state again while LevelLoadingComplete is
    // still being delivered.
    game->ObserveState()
        .Filter([](GameState s) { return s == GameState::LevelLoadingComplete; })
        .Subscribe([this](GameState) { game->MainMenu(); });
    std::vector<GameState> seenByLater;
    game->ObserveState().Subscribe([&](GameState s) { seenByLater.push_back(s); });
    game->LoadLevel();
    records.clear();
    seenByLater.clear();
    game->CompleteLevelLoading();
    // The inner change finishes first and reports LevelLoadingComplete>MainMenu. The outer one
    // then reports its own old state, LoadingLevel, with the state as it stands by that time,
    // MainMenu.
    EXPECT_EQ(records, (std::vector<std::string>{"Before", "Before", "After LevelLoadingComplete>MainMenu",
                                                 "After LoadingLevel>MainMenu"}));
    // A later subscriber never sees LevelLoadingComplete after MainMenu.
    EXPECT_EQ(seenByLater, (std::vector<GameState>{GameState::MainMenu}));
}

TEST_F(GameTest, InitializeWaitsForParticipantsAndAFailureStopsTheChain) {
    auto [pending, complete] = rx::Task::Pending();
    Participant slow(pending);
    bus->AsObservable<BeforeInitializeEvent>()
        .Subscribe([&](const std::shared_ptr<const BeforeInitializeEvent>& e) { e->Initializables().push_back(&slow); })
        .AddTo(keep);
    game->Initialize();
    // The task is still open, so the chain has not got as far as AfterInitialize.
    EXPECT_EQ(records.back(), "BeforeInitialize");
    complete();
    // Calling complete carries the chain on at once, with no frame stepped, up to LoadingLevel,
    // where it waits for the level.
    EXPECT_EQ(game->CurrentState(), GameState::LoadingLevel);
    game->CompleteLevelLoading();
    EXPECT_EQ(game->CurrentState(), GameState::MainMenu);
}

TEST_F(GameTest, FailingParticipantLeavesTheStateInitializing) {
    Participant broken(rx::Task::Failed(std::make_exception_ptr(std::runtime_error("no"))));
    bus->AsObservable<BeforeInitializeEvent>()
        .Subscribe([&](const std::shared_ptr<const BeforeInitializeEvent>& e) { e->Initializables().push_back(&broken); })
        .AddTo(keep);
    std::vector<std::string> errors;
    auto logged = engine::Log::Lines().Subscribe([&](const engine::LogLine& line) {
        if (line.isError) errors.push_back(line.text);
    });
    game->Initialize();
    // Ended by hand, because the handler writes into a local list and the log is reached through a
    // static call.
    logged.Dispose();
    EXPECT_EQ(game->CurrentState(), GameState::Initializing);
    EXPECT_EQ(records.back(), "BeforeInitialize");
    // The text includes the participant's full type name, so renaming or moving Participant
    // changes it.
    EXPECT_EQ(errors, (std::vector<std::string>{"Start-up participant (anonymous namespace)::Participant failed: no"}))
        << "the failure is told, not dropped";
}

}  // namespace
