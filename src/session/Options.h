#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "session/bot/BotSettings.h"

namespace session {

/// The command line of `hole`.
struct Options {
    /// The bounds of --fixed-dt and --seconds, so that every run ends in a sensible number of frames.
    static constexpr double MinFixedDt = 0.001;
    static constexpr double MaxSeconds = 1e6;

    bool headless = false;
    bool help = false;
    /// Stop after this many seconds of frame clock; unset: the script's end, or 5 s without a script.
    std::optional<double> seconds;
    double fixedDt = 1.0 / 60.0;
    bool fixedDtGiven = false;
    unsigned long long seed = 1;
    std::string assets;
    std::string script;
    /// "-" for standard output.
    std::string trace;
    /// Print a short account of every level played.
    bool summary = false;
    /// A scene run on its own instead of the level loop (a name under scenes/, e.g. "ToolkitDemo").
    std::string scene;
    /// Screen size in pixels of a headless run.
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;
    /// A phone whose safe area the safe-area panels simulate, as the authoring tools do.
    std::string simulatedDevice;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    /// Authoring: the window shows the live tuning panel's button beside the pause button.
    bool tune = false;
    /// The window starts with its sound muted.
    bool mute = false;
    std::string screenshot;
    std::optional<double> screenshotAt;

    /// Keep the player's progress in the user's data folder (--continue) or in `profile`.
    bool keepProgress = false;
    std::string profile;
    /// Clear the kept progress first and start at level 1 (keeps progress from then on).
    bool newGame = false;

    /// Write a replay of this run to this file when it ends.
    std::string record;
    /// Play this replay instead of live input or a script.
    std::string replay;
    /// Stop when the replay was made by another build or with other assets (else: say so and go on).
    bool replayStrict = false;
    /// Play the replay headless and compare its outcome with the recorded one (exit 0 when it holds, 1 when not).
    bool replayCheck = false;

    /// Trace every change of a label's text.
    bool traceLabels = false;
    /// Trace the state of the hole, the camera and the items every this many frames (0: never).
    int traceStateEvery = 0;

    /// A bot plays with this upgrade policy instead of a person or a script.
    std::optional<BotPolicy> bot;
    BotSkill botSkill = ParseBotSkill("average");
    /// End after this many levels have been played (won or lost).
    std::optional<int> levels;
    /// A CSV file with one row for every level played.
    std::string report;
};

/// Reads `argv`; throws std::invalid_argument with a one-line message on a bad option.
Options ParseOptions(int argc, const char* const* argv);

/// `text` in double quotes for a one-line message: control characters written as \n or \xNN.
std::string Quoted(std::string_view text);

/// The usage text.
std::string Usage();

}  // namespace session
