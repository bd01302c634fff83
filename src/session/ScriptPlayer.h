#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "session/InputScript.h"

namespace session {

/// The one place where input reaches the game, in the world's input step. Commands come
/// from a script or a replay at their times, or from a live source (the window's pause
/// menu and screen, a bot) at the next input step. The step has two moments: `Early`,
/// before the touch layer raises its events (the screen's size, fingers), and `Late`,
/// right after it (everything else, where the window's live clicks and keys land too).
/// Commands of one moment run in time order, live ones first.
class ScriptPlayer {
public:
    using Apply = std::function<void(const ScriptCommand&)>;
    /// Every command goes to `apply` when it is due.
    explicit ScriptPlayer(Apply apply) : apply(std::move(apply)) {}

    /// Plays `script`'s commands (in time order) at their times; called once, before the run.
    void Play(const InputScript& script);
    /// Runs `command` in the next input step, at the moment its kind belongs to.
    void Push(ScriptCommand command);

    /// The early moment of the input step at frame-clock time `now`.
    void Early(double now) { Run(early, now); }
    /// The late moment of the input step at frame-clock time `now`.
    void Late(double now) { Run(late, now); }

    /// Whether a command of `kind` runs before the touch layer.
    static bool IsEarly(ScriptCommand::Kind kind);
    /// The time of the last timed command; 0 when none.
    double EndTime() const { return endTime; }
    /// Whether timed commands were given (a script or a replay).
    bool HasScript() const { return hasScript; }

private:
    struct Queue {
        std::vector<ScriptCommand> timed;
        std::size_t next = 0;
        std::vector<ScriptCommand> live;
    };
    void Run(Queue& queue, double now);

    Apply apply;
    Queue early;
    Queue late;
    double endTime = 0;
    bool hasScript = false;
};

}  // namespace session
