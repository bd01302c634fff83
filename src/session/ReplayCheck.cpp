/*
 * Judges a replayed run against its recording and puts the verdict in one line. CheckReplay walks
 * the two lists of levels in step and stops at the first level that differs, using FirstDifference
 * for the figures. Divergence compares the state checksums separately: it tells where the runs
 * parted but does not decide whether the outcome holds.
 */
#include "session/ReplayCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "engine/core/Format.h"

namespace session {

namespace {

// Built from OutcomeTolerance, so the messages follow when a tolerance changes: 2 gives "±2
// items".
const std::string itemsWithin = "±" + std::to_string(OutcomeTolerance::Items) + " items";
// Rounded because a share times 100 may fall just beside the whole number; 0.10 gives "±10 %".
const std::string moneyWithin = "±" + std::to_string(std::lround(OutcomeTolerance::MoneyShare * 100)) + " %";

std::string Describe(const LevelOutcome& level) {
    return "swallowed " + std::to_string(level.swallowed) + ", landed " + std::to_string(level.landed) + ", worth " +
           std::to_string(level.worth) + ", money " + std::to_string(level.money) + ", stars " + std::to_string(level.stars) +
           (level.failed ? ", failed" : "");
}

// The first figure of `played` out of its tolerance around `recorded`; empty when all hold.
std::string FirstDifference(const LevelOutcome& recorded, const LevelOutcome& played) {
    // `tolerance` is a reference, so the text it names has to outlive the table. The namespace
    // constants and the static below do.
    struct Figure {
        const char* name;
        int recorded, played;
        double allowed;
        const std::string& tolerance;
    };
    const double items = OutcomeTolerance::Items;
    const double share = OutcomeTolerance::MoneyShare;
    static const std::string exactly = "exactly";
    // The order decides which difference is reported when several figures are out. A recorded
    // worth of 310 allows 31, so 341 holds and 342 does not; a recorded 0 allows no change at all.
    const Figure figures[] = {
        {"swallowed", recorded.swallowed, played.swallowed, items, itemsWithin},
        {"landed", recorded.landed, played.landed, items, itemsWithin},
        {"worth", recorded.worth, played.worth, share * std::abs(recorded.worth), moneyWithin},
        {"money", recorded.money, played.money, share * std::abs(recorded.money), moneyWithin},
        {"stars", recorded.stars, played.stars, 0, exactly},
        {"failed", recorded.failed, played.failed, 0, exactly},
    };
    // The small margin keeps a figure exactly on the limit from failing by rounding. Subtracting
    // as double avoids overflow of int.
    for (const auto& figure : figures)
        if (std::abs(static_cast<double>(figure.played) - figure.recorded) > figure.allowed + 1e-9)
            return std::string(figure.name) + " " + std::to_string(figure.played) + ", recorded " + std::to_string(figure.recorded) +
                   " (" + figure.tolerance + ")";
    return "";
}

// Where the run first went another way than the recording, by the states both kept.
std::string Divergence(const Replay& recorded, const Replay& played) {
    if (recorded.states.empty()) return "the recording keeps no states: where the run diverged is not known";
    const auto& a = recorded.states;
    const auto& b = played.states;
    // Stops at the first pair whose frame or checksum differs, or where either list ends.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Every recorded state was matched; further states of the played run do not count against it.
    if (i == a.size()) return "the states agree to the end (" + std::to_string(a.size()) + " seconds)";
    // States are samples, so the runs may have parted at any frame after the last matching one, up
    // to this one.
    const std::size_t frame = a[i].frame;
    const auto& times = recorded.frameTimes;
    // Adds up the first `frame` frame times, as frames count from 1: frame 120 at 0.016666668 s
    // gives 2.0 s. The min keeps the end inside the list, and starting from 0.0 sums in double.
    const double seconds = std::accumulate(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(std::min(frame, times.size())), 0.0);
    return "the run first diverged at frame " + std::to_string(frame) + engine::Format(" ({0:F1} s)", seconds);
}

}  // namespace

ReplayVerdict CheckReplay(const Replay& recorded, const Replay& played) {
    const std::string where = Divergence(recorded, played);
    // Without recorded levels there is nothing to hold to, which counts as not holding.
    if (recorded.outcome.empty())
        return {false, "the recording keeps no outcome (recorded before replays kept one; record it again): nothing to check; " + where};
    const auto& a = recorded.outcome;
    const auto& b = played.outcome;
    // Goes to the longer list's end, so a level missing on either side is found. The two length
    // tests come first because the later branches read both a[i] and b[i].
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::string differs;
        if (i >= b.size()) differs = "level " + std::to_string(a[i].level) + ": not left in this run (recorded: " + Describe(a[i]) + ")";
        else if (i >= a.size()) differs = "level " + std::to_string(b[i].level) + ": left in this run, not in the recording";
        else if (a[i].level != b[i].level)
            differs = "the " + std::to_string(i + 1) + ". level left is level " + std::to_string(b[i].level) + ", recorded level " +
                      std::to_string(a[i].level);
        else if (auto figure = FirstDifference(a[i], b[i]); !figure.empty())
            differs = "level " + std::to_string(a[i].level) + ": " + figure;
        if (!differs.empty()) return {false, differs + "; " + where};
    }
    // Cuts "±2 items" at its space, leaving "±2" after the word "items".
    return {true, "the outcome holds (" + std::to_string(a.size()) + (a.size() == 1 ? " level" : " levels") +
                      "; items " + itemsWithin.substr(0, itemsWithin.find(' ')) + ", worth and money " + moneyWithin + ", stars exactly); " + where};
}

}  // namespace session
