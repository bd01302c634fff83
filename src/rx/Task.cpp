/*
 * Implements a one-time completion signal whose copies share one state. Pending hands out the task
 * together with the function that completes it, and WhenAll builds on that pair by counting down
 * its inputs.
 */
#include "rx/Task.h"

namespace rx {

Task Task::Completed() {
    auto state = std::make_shared<State>();
    state->completed = true;
    return Task(state);
}

Task Task::Failed(std::exception_ptr error) {
    auto state = std::make_shared<State>();
    state->error = std::move(error);
    return Task(state);
}

std::pair<Task, std::function<void()>> Task::Pending() {
    auto state = std::make_shared<State>();
    return {Task(state), [state] { Complete(state); }};
}

void Task::Complete(const std::shared_ptr<State>& state) {
    // Makes repeated completion calls harmless.
    if (state->completed || state->error) return;
    state->completed = true;
    // Taken out after the flag is set, so a continuation that calls Then runs its addition at once
    // instead of growing this list mid-loop.
    auto continuations = std::move(state->continuations);
    for (auto& continuation : continuations) continuation();
}

Task Task::WhenAll(const std::vector<Task>& tasks) {
    for (const auto& task : tasks)
        if (task.IsFailed()) return Failed(task.state->error);
    auto [all, complete] = Pending();
    auto remaining = std::make_shared<std::size_t>(tasks.size());
    // With no tasks, no continuation would ever bring the count to zero.
    if (tasks.empty()) complete();
    for (const auto& task : tasks)
        task.Then([remaining, complete = complete] {
            // Of three tasks with one already completed, the count drops to 2 inside Then, and the
            // last of the others completes the whole.
            if (--*remaining == 0) complete();
        });
    return all;
}

bool Task::IsCompleted() const { return state->completed; }
bool Task::IsFailed() const { return static_cast<bool>(state->error); }

void Task::Then(std::function<void()> continuation) const {
    if (state->completed) {
        continuation();
        return;
    }
    if (!state->error) state->continuations.push_back(std::move(continuation));
}

void Task::Rethrow() const {
    if (state->error) std::rethrow_exception(state->error);
}

}  // namespace rx
