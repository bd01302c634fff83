/*
 * Splits commands into an early and a late queue by their kind and passes the due ones to `apply`,
 * first the live ones, then the timed ones up to the present time.
 */
#include "session/ScriptPlayer.h"

#include <algorithm>

namespace session {

bool ScriptPlayer::IsEarly(ScriptCommand::Kind kind) {
    using Kind = ScriptCommand::Kind;
    return kind == Kind::Screen || kind == Kind::FingerDown || kind == Kind::FingerMove || kind == Kind::FingerUp;
}

void ScriptPlayer::Play(const InputScript& script) {
    hasScript = true;
    for (const auto& command : script.Commands()) {
        (IsEarly(command.kind) ? early : late).timed.push_back(command);
        endTime = std::max(endTime, command.time);
    }
}

void ScriptPlayer::Push(ScriptCommand command) { (IsEarly(command.kind) ? early : late).live.push_back(std::move(command)); }

// `next` only moves forward, so a timed command runs once; 1e-9 absorbs rounding in the clock.
void ScriptPlayer::Run(Queue& queue, double now) {
    // Taken out first: a command that `apply` pushes waits for the next call and does not grow the
    // list being walked.
    auto live = std::move(queue.live);
    queue.live.clear();
    for (auto& command : live) {
        command.time = now;
        apply(command);
    }
    while (queue.next < queue.timed.size() && queue.timed[queue.next].time <= now + 1e-9) apply(queue.timed[queue.next++]);
}

}  // namespace session
