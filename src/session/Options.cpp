/*
 * Turns the command line into an Options value and refuses what doesn't fit with a
 * std::invalid_argument. ParseOptions walks the arguments once, left to right, checking each value
 * as it is read through Number, Size or IsSceneName; error messages show the refused text through
 * Quoted. Rules that involve two options are checked after the walk, so the options may come in
 * any order. Usage holds the help text, which is kept by hand beside the parser.
 */
#include "session/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/Numbers.h"

namespace session {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative and would
        // count as below 0x20; as unsigned they are 0x80 or more and pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static const char digits[] = "0123456789abcdef";
            // The additions belong to the second branch alone, so a newline gives just \n. Byte
            // 0x1B gives \x1b: the high four bits pick '1', the low four 'b'.
            out += byte == '\n' ? std::string("\\n") : std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

double Number(std::string_view option, std::string_view text) {
    double value = 0;
    // Infinity and NaN are refused here because callers test with `<` and `>`, which are false for
    // NaN, and some then cast to int, which needs a finite value.
    if (!engine::ParseNumber(text, value) || !std::isfinite(value))
        throw std::invalid_argument(std::string(option) + " expects a number, got " + Quoted(text));
    return value;
}

// "WIDTHxHEIGHT" within the given limits.
std::pair<int, int> Size(std::string_view option, std::string_view text, int minWidth, int minHeight) {
    // Splits at the first 'x': for "1280x720" that is index 4, leaving 1280 before it and 720
    // after.
    const auto x = text.find('x');
    int w = 0, h = 0;
    if (x != std::string_view::npos) {
        auto r1 = std::from_chars(text.data(), text.data() + x, w);
        auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
        // Both numbers must use up their whole part, so "1280x720x2" or "12 x 9" fails. A failure
        // sets both to 0, as does a missing 'x', and the range check below then throws the one
        // message for all cases. This relies on minimums of at least 1, which both callers pass.
        if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() || r2.ptr != text.data() + text.size()) w = h = 0;
    }
    // 16384 itself is still allowed in either direction.
    if (w < minWidth || h < minHeight || w > 16384 || h > 16384)
        throw std::invalid_argument(std::string(option) + " expects WIDTHxHEIGHT (at least " + std::to_string(minWidth) + "x" +
                                    std::to_string(minHeight) + "), got " + Quoted(text));
    return {w, h};
}

// Scene names are plain file names under scenes/: letters, digits, '_' and '-'.
bool IsSceneName(std::string_view name) {
    // The empty name needs its own test because `all_of` is true for an empty range. Dots and
    // slashes are not in the set, so a name cannot carry a path or an extension.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is defined only for unsigned char values and EOF, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

// Adjacent literals join into one string. An option added to ParseOptions must be added here as
// well, since neither is built from the other.
std::string Usage() {
    return "usage: hole [options]\n"
           "  --headless         run without a window (also when no display is available)\n"
           "  --seconds S        stop after S seconds of frame clock\n"
           "  --fixed-dt D       frame length in seconds (default 1/60 headless; measured in the window)\n"
           "  --seed N           random seed (default 1)\n"
           "  --assets DIR       another assets folder\n"
           "  --script FILE      input script, one command a line at T seconds: 'at T click NAME',\n"
           "                     'at T joystick H V', 'at T keys H V', 'at T finger down [ID [X Y]]',\n"
           "                     'at T finger move ID X Y', 'at T finger up [ID]', 'at T screen W H',\n"
           "                     'at T restart', 'at T new-game', 'at T quit'\n"
           "  --trace FILE       write the trace (JSON lines) to FILE, '-' for standard output\n"
           "  --summary          print a short account of every level played\n"
           "  --scene NAME       run the scene scenes/NAME.json on its own (e.g. ToolkitDemo)\n"
           "  --screen WxH       screen size of a headless run (default 1080x1920)\n"
           "  --simulate-device D  simulate the safe area of D: iPhoneX, iPhoneXsMax,\n"
           "                     Pixel3XL_LSL or Pixel3XL_LSR, as the authoring tools do\n"
           "  --window WxH       window size (default 1280x720)\n"
           "  --fullscreen       fullscreen window\n"
           "  --tune             authoring: a button beside the pause button opens the live\n"
           "                     tuning panel (F2 opens it in any window)\n"
           "  --mute             start with the sound muted (M or the pause menu turns it on)\n"
           "  --screenshot FILE  save a PNG of the window at the time given by --at, then exit\n"
           "  --at T             frame-clock time of the screenshot\n"
           "  --continue         keep the player's progress in the user's data folder\n"
           "  --profile DIR      keep the player's progress in DIR\n"
           "  --new-game         start again at level 1, clearing the kept progress\n"
           "  --record FILE      write a replay of this run to FILE when it ends\n"
           "  --replay FILE      play the replay FILE (headless: the same trace as the recorded run)\n"
           "  --replay-strict    stop when the replay was made by another build or other assets it read\n"
           "  --replay-check FILE  play the replay FILE headless and compare how its levels ended with\n"
           "                     the recording: items swallowed and landed within ±2, worth landed and\n"
           "                     money within ±10 %, stars exactly; exit 0 when it holds, 1 when not,\n"
           "                     naming the level, the figure and the frame where the run first diverged\n"
           "  --trace-labels     trace every change of a label's text\n"
           "  --trace-state N    trace the hole, the camera and the items every N frames\n"
           "  --bot [POLICY]     a bot plays (headless or in the window), buying upgrades by POLICY:\n"
           "                     none, cheapest, speed, size, time or balanced (the default)\n"
           "  --bot-skill S      the bot's care: careful, average (the default) or careless\n"
           "                     (reaction delay, steering noise, hold timing error; seeded by --seed)\n"
           "  --levels N         end after N levels have been played (a bot alone plays 1)\n"
           "  --report FILE      write a CSV row for every level played to FILE\n"
           "  --help             this text\n";
}

Options ParseOptions(int argc, const char* const* argv) {
    Options options;
    // Starts at 1 because `argv[0]` is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Fetches the current option's value and moves `i` onto it, so the loop goes on behind it.
        // A branch must call it exactly once per value, as a second call would eat the next
        // argument. The text is taken as it stands, which lets "-" and negative numbers reach the
        // option's own check.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        // Help is only noted, and the walk goes on: a bad option after it still throws.
        if (arg == "--headless") options.headless = true;
        else if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--seconds") {
            options.seconds = Number(arg, value());
            if (*options.seconds < 0) throw std::invalid_argument("--seconds must not be negative");
            // The bound is cast to a whole number for the message, as to_string on a double would
            // print "1000000.000000".
            if (*options.seconds > Options::MaxSeconds)
                throw std::invalid_argument("--seconds must be at most " + std::to_string(static_cast<long>(Options::MaxSeconds)));
        } else if (arg == "--fixed-dt") {
            options.fixedDt = Number(arg, value());
            // Remembers that the option was given, which the value can't show when it equals the
            // default; the replay check at the end needs to know.
            options.fixedDtGiven = true;
            // Below a millisecond a run of a few seconds would take millions of frames.
            if (!(options.fixedDt >= Options::MinFixedDt && options.fixedDt <= 1))
                throw std::invalid_argument("--fixed-dt must be from 0.001 to 1 (seconds)");
        } else if (arg == "--seed") {
            const auto text = value();
            // Read straight into the 64-bit integer, not through Number, because a double holds
            // whole numbers exactly only up to 2^53. from_chars takes no minus sign for an
            // unsigned type, and the end test refuses trailing text such as "12a".
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
            if (error != std::errc() || end != text.data() + text.size())
                throw std::invalid_argument("--seed expects a whole number ≥ 0, got " + Quoted(text));
        } else if (arg == "--assets") options.assets = value();
        else if (arg == "--script") options.script = value();
        else if (arg == "--trace") options.trace = value();
        else if (arg == "--window") std::tie(options.windowWidth, options.windowHeight) = Size(arg, value(), 160, 120);
        else if (arg == "--screen") {
            // Any size from 1x1 will do for a headless screen, while the window above needs at
            // least 160x120.
            std::tie(options.screenWidth, options.screenHeight) = Size(arg, value(), 1, 1);
            options.screenGiven = true;
        }
        else if (arg == "--scene") {
            options.scene = value();
            if (!IsSceneName(options.scene))
                throw std::invalid_argument("--scene expects a scene name (letters, digits, '_', '-'), got " + Quoted(options.scene));
        } else if (arg == "--simulate-device") options.simulatedDevice = value();
        else if (arg == "--fullscreen") options.fullscreen = true;
        else if (arg == "--tune") options.tune = true;
        else if (arg == "--mute") options.mute = true;
        else if (arg == "--summary") options.summary = true;
        else if (arg == "--screenshot") options.screenshot = value();
        else if (arg == "--at") {
            options.screenshotAt = Number(arg, value());
            if (*options.screenshotAt < 0) throw std::invalid_argument("--at must not be negative");
        } else if (arg == "--continue") options.keepProgress = true;
        else if (arg == "--profile") {
            options.profile = value();
            // An empty folder would leave the same state as --continue, progress kept with no
            // profile named, so it is refused.
            if (options.profile.empty()) throw std::invalid_argument("--profile expects a folder, got \"\"");
            options.keepProgress = true;
        } else if (arg == "--new-game") {
            options.newGame = true;
            // Implied, so --new-game works alone; together with --profile it applies to that
            // folder, whichever comes first.
            options.keepProgress = true;
        } else if (arg == "--record") options.record = value();
        else if (arg == "--replay" || arg == "--replay-check") {
            // Both options store their file in `replay`, so a second one would silently replace
            // the first.
            if (!options.replay.empty()) throw std::invalid_argument("--replay and --replay-check each name the replay: give one of them once");
            options.replay = value();
            options.replayCheck = arg == "--replay-check";
            // The check is a headless run; it plays no window.
            options.headless = options.headless || options.replayCheck;
        }
        else if (arg == "--replay-strict") options.replayStrict = true;
        else if (arg == "--trace-labels") options.traceLabels = true;
        else if (arg == "--trace-state") {
            const double every = Number(arg, value());
            // Comparing with the floor refuses fractions such as 2.5, and the upper limit keeps
            // the cast to int in range.
            if (every < 1 || every != std::floor(every) || every > 1e6)
                throw std::invalid_argument("--trace-state expects a whole number of frames from 1");
            options.traceStateEvery = static_cast<int>(every);
        } else if (arg == "--bot") {
            // The policy is optional: a following option is not one.
            const bool named = i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--";
            options.bot = ParseBotPolicy(named ? value() : "balanced");
        } else if (arg == "--bot-skill") options.botSkill = ParseBotSkill(value());
        else if (arg == "--levels") {
            const double levels = Number(arg, value());
            // Whole numbers only, with both limits included: 1 and 1000000 pass, 0 and 1.5 throw.
            if (levels < 1 || levels > 1e6 || levels != std::floor(levels))
                throw std::invalid_argument("--levels expects a whole number from 1 to 1000000");
            options.levels = static_cast<int>(levels);
        } else if (arg == "--report") options.report = value();
        else throw std::invalid_argument("unknown option " + Quoted(arg));
    }
    // The two options need each other, so each is tested for the other's absence; only now is it
    // certain that neither is still to come.
    if (!options.screenshot.empty() && !options.screenshotAt)
        throw std::invalid_argument("--screenshot needs --at T");
    if (options.screenshotAt && options.screenshot.empty()) throw std::invalid_argument("--at needs --screenshot FILE");
    if (options.bot && !options.script.empty()) throw std::invalid_argument("--bot and --script both give the input: choose one");
    // --replay-check satisfies this too, because it fills the same field.
    if (options.replayStrict && options.replay.empty()) throw std::invalid_argument("--replay-strict needs --replay FILE");
    if (!options.replay.empty()) {
        // A replay brings its own input, seed, screen, scene and starting progress.
        const std::pair<bool, const char*> clashes[] = {{!options.script.empty(), "--script"}, {options.keepProgress, "--continue, --profile or --new-game"},
                                                        {!options.scene.empty(), "--scene"}, {!options.simulatedDevice.empty(), "--simulate-device"},
                                                        {options.screenGiven, "--screen"}, {options.fixedDtGiven, "--fixed-dt"},
                                                        {options.seconds.has_value(), "--seconds"}, {options.bot.has_value(), "--bot"},
                                                        {options.levels.has_value(), "--levels"}};
        // Throws at the first clash in the table's order, not the command line's: with both
        // --seconds and --script given, the message names --script.
        for (const auto& [given, name] : clashes)
            if (given) throw std::invalid_argument(std::string("--replay brings its own input and start; it cannot take ") + name);
    }
    return options;
}

}  // namespace session
