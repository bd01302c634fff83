#include "framework/Game.h"

#include "framework/ServiceLocator.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

// Looked up on every use: Game is registered before the bus exists.
std::shared_ptr<EventBus> Game::Bus() const { return ServiceLocator::GetService<EventBus>(); }

void Game::SetState(GameState stateType) {
    const GameState old = state.Value();
    Bus()->Raise(std::make_shared<BeforeGameStateChanged>(this));
    state.SetValue(stateType);
    Bus()->Raise(std::make_shared<AfterGameStateChanged>(this, old, state.Value()));
}

void Game::Initialize() {
    SetState(GameState::Initializing);
    auto before = std::make_shared<BeforeInitializeEvent>(this);
    Bus()->Raise(before);
    std::vector<rx::Task> tasks;
    for (auto* participant : before->Initializables()) tasks.push_back(participant->Initialize());
    rx::Task::WhenAll(tasks).Then([this] {
        Bus()->Raise(std::make_shared<AfterInitializeEvent>(this));
        LoadLevel();
        Bus()->AsObservable<AfterGameStateChanged>()
            .First([](const std::shared_ptr<const AfterGameStateChanged>& e) {
                return e->NewState == GameState::LevelLoadingComplete;
            })
            .Subscribe([this](const std::shared_ptr<const AfterGameStateChanged>&) { MainMenu(); });
    });
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
