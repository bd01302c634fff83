#pragma once

#include <functional>
#include <string>

#include "engine/ui/Signal.h"
#include "rx/Subject.h"

namespace engine {

/// A named channel that UI and game code send signals through ("Gameplay/LevelEnd").
/// Delivery is synchronous: Send returns after every handler present when it was
/// called has run, in the order they were added. Handlers may be added or removed
/// from inside a handler.
class SignalStream {
public:
    /// The channel named `name`, made on first use; the same channel for the rest of the program.
    static SignalStream& Get(const std::string& name);

    explicit SignalStream(std::string name) : name(std::move(name)) {}
    SignalStream(const SignalStream&) = delete;
    SignalStream& operator=(const SignalStream&) = delete;

    const std::string& Name() const { return name; }

    /// Delivers `signal` to every handler.
    void Send(const Signal& signal) { signals.OnNext(signal); }
    /// Adds `handler`; the returned handle removes it again (RemoveHandler, or disposing it).
    rx::Subscription AddHandler(std::function<void(const Signal&)> handler) { return signals.Subscribe(std::move(handler)); }
    /// Removes the handler that `handle` was returned for; nothing when it is already gone.
    void RemoveHandler(const rx::Subscription& handle) { handle.Dispose(); }

private:
    std::string name;
    rx::Subject<Signal> signals;
};

}  // namespace engine
