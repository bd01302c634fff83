#pragma once

#include <string>

#include "session/Replay.h"

namespace session {

/// How far a replayed run may stray from its recording and still hold (--replay-check):
/// items swallowed and landed within ±Items of the recorded count, the worth landed and the
/// money within ±MoneyShare of the recorded figure, the stars and a failed goal exactly, the
/// same levels left in the same order.
struct OutcomeTolerance {
    static constexpr int Items = 2;
    static constexpr double MoneyShare = 0.10;
};

/// What --replay-check says of a run played from `recorded`.
struct ReplayVerdict {
    bool holds = false;
    /// One line: the first level and figure that differ, or that the outcome holds; then the
    /// frame at which the run first diverged from the recording (its first per-second state
    /// that differs), or what the recording keeps too little of to tell.
    std::string line;
};

/// Compares the outcome and the states of `played` (the run of `recorded`, as its recorder
/// wrote it down) with those `recorded` keeps.
ReplayVerdict CheckReplay(const Replay& recorded, const Replay& played);

}  // namespace session
