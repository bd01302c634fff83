/*
 * Implements the shared handle that ends running work. Copies point to one State, so disposing
 * through one copy ends them all; a handle without state counts as already ended. Attaching to an
 * ended handle acts immediately instead of storing.
 */
#include "rx/Subscription.h"

#include <cassert>
#include <utility>

namespace rx {

struct Subscription::State {
    bool disposed = false;
    std::vector<std::function<void()>> actions;
    std::vector<Subscription> children;
    std::size_t compactAt = 16;
};

Subscription Subscription::Create() { return Subscription(std::make_shared<State>()); }

Subscription Subscription::FromAction(std::function<void()> onDispose) {
    auto subscription = Create();
    subscription.OnDispose(std::move(onDispose));
    return subscription;
}

void Subscription::Dispose() const {
    if (!state || state->disposed) return;
    // Set before anything runs, so a nested Dispose returns at once and late additions are ended
    // immediately rather than stored.
    state->disposed = true;
    // Move everything out first: an action may dispose this handle again or add to it.
    auto actions = std::move(state->actions);
    auto children = std::move(state->children);
    state->actions.clear();
    state->children.clear();
    // All actions run before the first child ends, however the two kinds were interleaved when
    // attached.
    for (auto& action : actions) action();
    for (auto& child : children) child.Dispose();
}

bool Subscription::IsDisposed() const { return !state || state->disposed; }

void Subscription::Add(const Subscription& child) const {
    if (IsDisposed()) {
        child.Dispose();
        return;
    }
    if (child.IsDisposed()) return;
    auto& children = state->children;
    // Long-lived owners collect many short subscriptions; drop the ended ones now and then.
    if (children.size() >= state->compactAt) {
        std::erase_if(children, [](const Subscription& s) { return s.IsDisposed(); });
        // Doubling keeps the sweeps rare: 16 live children raise the threshold to 32, while 6
        // survivors leave it at the minimum of 16.
        state->compactAt = std::max<std::size_t>(16, children.size() * 2);
    }
    children.push_back(child);
}

void Subscription::OnDispose(std::function<void()> action) const {
    if (IsDisposed()) {
        action();
        return;
    }
    state->actions.push_back(std::move(action));
}

// The owner receives a copy of the handle, which shares this state.
const Subscription& Subscription::AddTo(ILifetime& owner) const {
    owner.Bind(*this);
    return *this;
}

const Subscription& Subscription::AddTo(ILifetime* owner) const {
    assert(owner && "binding a subscription to no owner");
    owner->Bind(*this);
    return *this;
}

}  // namespace rx
