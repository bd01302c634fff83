#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace rx {

class Subscription;

/// Something whose end also ends the subscriptions bound to it (a scene object).
class ILifetime {
public:
    virtual ~ILifetime() = default;
    /// Ends `subscription` when this lifetime ends; at once when it already has.
    virtual void Bind(const Subscription& subscription) = 0;
};

/// Handle of a running subscription. Copies share one state; dropping a handle
/// does not end the subscription, only Dispose (or the end of a bound lifetime) does.
/// Dispose is idempotent and safe from inside a delivery.
class Subscription {
public:
    /// An empty handle: already ended, Dispose does nothing.
    Subscription() = default;
    /// A new live subscription with nothing attached yet.
    static Subscription Create();
    /// A handle that runs `onDispose` once when disposed.
    static Subscription FromAction(std::function<void()> onDispose);

    /// Ends the subscription: runs the attached actions and ends the children, in the order added.
    void Dispose() const;
    bool IsDisposed() const;

    /// Ends `child` together with this one; at once when this one has already ended.
    void Add(const Subscription& child) const;
    /// Runs `action` when this subscription ends; at once when it already has.
    void OnDispose(std::function<void()> action) const;

    /// Binds this subscription to `owner` (a scene object) and returns it.
    const Subscription& AddTo(ILifetime& owner) const;
    const Subscription& AddTo(ILifetime* owner) const;

private:
    struct State;
    explicit Subscription(std::shared_ptr<State> state) : state(std::move(state)) {}
    std::shared_ptr<State> state;
};

}  // namespace rx
