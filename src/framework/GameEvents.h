#pragma once

#include <memory>
#include <vector>

#include "framework/GameState.h"
#include "framework/IEvent.h"
#include "rx/Task.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Takes part in the asynchronous start-up of Game.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual rx::Task Initialize() = 0;
};

/// Raised before every state change; carries no state.
struct BeforeGameStateChanged : IEvent {
    explicit BeforeGameStateChanged(IEventSender* sender) : sender(sender) {}
    IEventSender* Sender() const override { return sender; }
    IEventSender* sender;
};

/// Raised after every state change, also when the state did not change.
struct AfterGameStateChanged : IEvent {
    AfterGameStateChanged(IEventSender* sender, GameState oldState, GameState newState)
        : sender(sender), OldState(oldState), NewState(newState) {}
    IEventSender* Sender() const override { return sender; }
    void SetSender(IEventSender* value) { sender = value; }
    IEventSender* sender;
    GameState OldState;
    GameState NewState;
};

/// Raised during start-up; participants add themselves to Initializables while handling it.
struct BeforeInitializeEvent : IEvent {
    explicit BeforeInitializeEvent(IEventSender* sender)
        : sender(sender), initializables(std::make_shared<std::vector<IInitializable*>>()) {}
    IEventSender* Sender() const override { return sender; }
    /// The shared participant list: every copy of the record adds to the same list.
    std::vector<IInitializable*>& Initializables() const { return *initializables; }

private:
    IEventSender* sender;
    std::shared_ptr<std::vector<IInitializable*>> initializables;
};

/// Raised once every participant of start-up has completed.
struct AfterInitializeEvent : IEvent {
    explicit AfterInitializeEvent(IEventSender* sender) : sender(sender) {}
    IEventSender* Sender() const override { return sender; }
    IEventSender* sender;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
