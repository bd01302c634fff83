/*
 * Turns the command line into an Options value, or throws std::invalid_argument with a message
 * about the word or value at fault. ParseOptions walks the words once from left to right. Options
 * with a value pull the next word through a local lambda, and real numbers then go through Number
 * before their range is checked. Rules that tie two options together wait until all words are
 * read. Usage is separate text that the parser doesn't consult, so a new option or changed limit
 * has to be edited in both.
 */
#include "app/headless/Options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace app {

namespace {

double Number(std::string_view option, std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up: "12abc" stops at "a" and is refused, as is an empty word.
    // from_chars also accepts "inf" and "nan", so the finite test is what keeps them out; callers
    // can then check ranges with plain comparisons, which a NaN would slip through.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::invalid_argument(std::string(option) + " expects a number, got \"" + std::string(text) + "\"");
    return value;
}

}  // namespace

std::string Usage() {
    return "usage: hole [options]\n"
           "  --headless         run without a window (also when no display is available)\n"
           "  --seconds S        stop after S seconds of frame clock\n"
           "  --fixed-dt D       frame length in seconds (default 1/60 headless; measured in the window)\n"
           "  --seed N           random seed (default 1)\n"
           "  --assets DIR       another assets folder\n"
           "  --script FILE      input script: 'at T click NAME', 'at T joystick H V',\n"
           "                     'at T finger down [ID]', 'at T finger up [ID]', 'at T quit'\n"
           "  --trace FILE       write the trace (JSON lines) to FILE, '-' for standard output\n"
           "  --summary          print a short account of every level played\n"
           "  --window WxH       window size (default 1280x720)\n"
           "  --fullscreen       fullscreen window\n"
           "  --screenshot FILE  save a PNG of the window at the time given by --at, then exit\n"
           "  --at T             frame-clock time of the screenshot\n"
           "  --help             this text\n";
}

Options ParseOptions(int argc, const char* const* argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i on to the word it returns, so it must be called just once per option; a second
        // call would swallow the following option. The word is taken as it stands, even with a
        // leading dash, which is how "--seconds -1" gets as far as the range check.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--headless") options.headless = true;
        else if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--seconds") {
            options.seconds = Number(arg, value());
            if (*options.seconds < 0) throw std::invalid_argument("--seconds must not be negative");
        } else if (arg == "--fixed-dt") {
            options.fixedDt = Number(arg, value());
            options.fixedDtGiven = true;
            if (options.fixedDt <= 0 || options.fixedDt > 1) throw std::invalid_argument("--fixed-dt must be above 0 and at most 1");
        } else if (arg == "--seed") {
            const auto text = value();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
            if (error != std::errc() || end != text.data() + text.size())
                throw std::invalid_argument("--seed expects a whole number ≥ 0, got \"" + std::string(text) + "\"");
        } else if (arg == "--assets") options.assets = value();
        else if (arg == "--script") options.script = value();
        else if (arg == "--trace") options.trace = value();
        else if (arg == "--window") {
            const std::string text(value());
            const auto x = text.find('x');
            int w = 0, h = 0;
            if (x != std::string::npos) {
                auto r1 = std::from_chars(text.data(), text.data() + x, w);
                auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
                // A failed parse becomes 0x0, so the size check below also reports bad syntax.
                // "1280x720" splits at index 4 into 1280 and 720; "1280x720p" leaves "p" unread
                // and is refused.
                if (r1.ec != std::errc() || r2.ec != std::errc() || r2.ptr != text.data() + text.size()) w = h = 0;
            }
            if (w < 160 || h < 120 || w > 16384 || h > 16384)
                throw std::invalid_argument("--window expects WIDTHxHEIGHT (at least 160x120), got \"" + text + "\"");
            options.windowWidth = w;
            options.windowHeight = h;
        } else if (arg == "--fullscreen") options.fullscreen = true;
        else if (arg == "--summary") options.summary = true;
        else if (arg == "--screenshot") options.screenshot = value();
        else if (arg == "--at") {
            options.screenshotAt = Number(arg, value());
            if (*options.screenshotAt < 0) throw std::invalid_argument("--at must not be negative");
        } else throw std::invalid_argument("unknown option \"" + std::string(arg) + "\"");
    }
    // Checked after the loop so that --at and --screenshot may come in either order. The time is
    // tested for presence, not value, so "--at 0" counts as given.
    if (!options.screenshot.empty() && !options.screenshotAt)
        throw std::invalid_argument("--screenshot needs --at T");
    if (options.screenshotAt && options.screenshot.empty()) throw std::invalid_argument("--at needs --screenshot FILE");
    return options;
}

}  // namespace app
