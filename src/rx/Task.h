#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace rx {

/// An awaitable piece of work that completes once, on the main thread, or fails.
/// Continuations attached after completion run at once, inside the attaching call.
class Task {
public:
    /// A task that has already completed.
    static Task Completed();
    /// A task that has already failed with `error`.
    static Task Failed(std::exception_ptr error);
    /// A task completed later by its completion source.
    static std::pair<Task, std::function<void()>> Pending();
    /// Completes when every one of `tasks` has completed; fails with the first failure.
    static Task WhenAll(const std::vector<Task>& tasks);

    bool IsCompleted() const;
    bool IsFailed() const;
    /// Runs `continuation` when the task completes (not when it fails).
    void Then(std::function<void()> continuation) const;
    /// Rethrows the failure, if any.
    void Rethrow() const;

private:
    struct State {
        bool completed = false;
        std::exception_ptr error;
        std::vector<std::function<void()>> continuations;
    };
    explicit Task(std::shared_ptr<State> state) : state(std::move(state)) {}
    static void Complete(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state;
};

}  // namespace rx
