/*
 * Drives the application's states and its start-up chain over the EventBus. Initialize gathers
 * participants through a raised record, starts them, and goes on to the first level once their
 * tasks complete. Each state change passes through SetState, which brackets it with two records.
 */
#include "framework/Game.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

namespace {

std::string TypeNameOf(const IInitializable& participant) {
    const char* mangled = typeid(participant).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; on failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string WhatOf(const rx::Task& failed) {
    try {
        // Rethrowing gives access to the exception's text; anything not derived from
        // std::exception ends in the generic text.
        failed.Rethrow();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    return "unknown error";
}

}  // namespace

// Looked up on every use: Game is registered before the bus exists.
std::shared_ptr<EventBus> Game::Bus() const { return ServiceLocator::GetService<EventBus>(); }

void Game::SetState(GameState stateType) {
    const GameState old = state.Value();
    Bus()->Raise(std::make_shared<BeforeGameStateChanged>(this));
    state.SetValue(stateType);
    // The state is read again because a subscriber told by SetValue may already have changed it:
    // if one moves InGame on to Success, this outer record reports Success too.
    Bus()->Raise(std::make_shared<AfterGameStateChanged>(this, old, state.Value()));
}

void Game::Initialize() {
    SetState(GameState::Initializing);
    auto before = std::make_shared<BeforeInitializeEvent>(this);
    // Raise is synchronous, so the participant list is filled when it returns.
    Bus()->Raise(before);
    std::vector<rx::Task> tasks;
    for (auto* participant : before->Initializables()) {
        tasks.push_back(participant->Initialize());
        // A failed task stops the chain (the state stays Initializing); the log says which and why.
        if (tasks.back().IsFailed()) engine::Log::Error("Start-up participant " + TypeNameOf(*participant) + " failed: " + WhatOf(tasks.back()));
    }
    // The continuation captures a bare pointer, so this Game must outlive the start-up tasks.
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
