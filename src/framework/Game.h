#pragma once

#include "framework/EventBus.h"
#include "framework/GameEvents.h"
#include "rx/ReactiveProperty.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// The coarse state machine of the application. Every change raises
/// BeforeGameStateChanged, sets the state (its subscribers are told at once) and
/// raises AfterGameStateChanged with the state read after that. No transition is forbidden.
class Game : public IEventSender {
public:
    Game() = default;
    virtual ~Game() = default;

    /// The state: the current one at once, then every change.
    rx::Observable<GameState> ObserveState() const { return state.AsObservable(); }
    GameState CurrentState() const { return state.Value(); }

    /// Runs the start-up chain and returns at once: the participants' start-up, the
    /// first level load, and MainMenu once that level has loaded.
    void Initialize();

    void MainMenu() { SetState(GameState::MainMenu); }
    void LoadLevel() { SetState(GameState::LoadingLevel); }
    void CompleteLevelLoading() { SetState(GameState::LevelLoadingComplete); }
    void StartGame() { SetState(GameState::InGame); }
    void WinGame() { SetState(GameState::Success); }
    void LoseGame() { SetState(GameState::Fail); }

protected:
    /// The only way the state changes.
    virtual void SetState(GameState stateType);

private:
    std::shared_ptr<EventBus> Bus() const;
    rx::ReactiveProperty<GameState> state{GameState::Initializing};
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
