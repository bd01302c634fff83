/*
 * Turns the text of an input script into a list of commands in time order, and such a list back
 * into text. Parse cuts each line into words, checks them against the form its verb allows and
 * throws at the first mismatch, so a script is either wholly accepted or not returned at all. Load
 * feeds it a file, and the Text methods write lines in the same grammar, so a change to one side
 * needs the matching change on the other.
 */
#include "session/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "engine/core/Numbers.h"
#include "engine/platform/BoundedFile.h"

namespace session {

namespace {

// Splits at any run of whitespace, so a blank line gives no words and a button name can't contain
// a space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length; 0 marks a byte that can't start a
        // character, such as a stray continuation byte.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the payload bits of the first byte, and each later byte adds six. For C3
        // A9 the length is 2, C3 & 1F leaves 3, and (3 << 6) | 29 gives code point E9.
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length and catches overlong forms: C0 80 decodes to 0, below the
        // 0x80 that two bytes must reach.
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Refuses NaN as well as infinities. Every ordered comparison with NaN is false, so it would
// otherwise slip through range checks written as "too small or too large".
bool ToNumber(const std::string& text, double& value) {
    return engine::ParseNumber(text, value) && std::isfinite(value);
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // The cut comes before the split, so a '#' starts a comment even inside a word, and a line
        // holding only a comment counts as empty.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        // Always throws, so the code after a failed check never runs and may rely on what was
        // checked.
        auto fail = [&](const std::string& problem) {
            throw std::invalid_argument(file + ":" + std::to_string(number) + ": " + problem);
        };
        ScriptCommand command;
        command.line = number;
        // The count is tested first because words[0] to words[2] are read from here on.
        if (words.size() < 3 || words[0] != "at") fail("expected 'at T COMMAND ...'");
        if (!ToNumber(words[1], command.time) || command.time < 0 || command.time > MaxTime)
            fail("'" + words[1] + "' is not a time in seconds (0 to " + std::to_string(static_cast<long>(MaxTime)) + ")");
        const std::string& verb = words[2];
        // Hides the line counter for the rest of the loop body; fail was defined above it and
        // still reports the line. Callers must have checked that words[at] exists.
        auto number = [&](std::size_t at, const char* what) {
            double value = 0;
            if (!ToNumber(words[at], value)) fail(std::string("'") + words[at] + "' is not " + what);
            return value;
        };
        auto fingerId = [&](std::size_t at) {
            const double id = number(at, "a finger id");
            // Checked while still a double, so 2.5 is refused instead of being cut to 2 by the
            // cast.
            if (id < 0 || id != std::floor(id) || id > 9) fail("a finger id is a whole number from 0 to 9");
            return static_cast<int>(id);
        };
        // Shared by joystick and keys, which differ only in kind; form is the usage text for the
        // error message.
        auto axes = [&](const char* form) {
            if (words.size() != 5) fail(std::string("expected '") + form + "'");
            const double h = number(3, "a number"), v = number(4, "a number");
            if (std::abs(h) > 1 || std::abs(v) > 1) fail("joystick values lie between -1 and 1");
            command.horizontal = static_cast<float>(h);
            command.vertical = static_cast<float>(v);
        };
        if (verb == "click") {
            if (words.size() != 4) fail("expected 'at T click NAME'");
            command.kind = ScriptCommand::Kind::Click;
            // Names reach the trace, which is UTF-8 JSON.
            if (!IsUtf8(words[3])) fail("the name of a button must be UTF-8 text");
            command.name = words[3];
        } else if (verb == "joystick") {
            command.kind = ScriptCommand::Kind::Joystick;
            axes("at T joystick H V");
        } else if (verb == "keys") {
            command.kind = ScriptCommand::Kind::Keys;
            axes("at T keys H V");
        } else if (verb == "finger") {
            const std::string how = words.size() > 3 ? words[3] : "";
            const bool down = how == "down", move = how == "move", up = how == "up";
            // Six words never fit: "at 1 finger down 0 200" has an X without a Y. A move needs
            // both its id and its position.
            const bool fits = (down && (words.size() == 4 || words.size() == 5 || words.size() == 7)) ||
                              (move && words.size() == 7) || (up && (words.size() == 4 || words.size() == 5));
            if (!fits) fail("expected 'at T finger down [ID [X Y]]', 'at T finger move ID X Y' or 'at T finger up [ID]'");
            command.kind = down ? ScriptCommand::Kind::FingerDown : move ? ScriptCommand::Kind::FingerMove : ScriptCommand::Kind::FingerUp;
            // Without an id the command keeps the default finger 0.
            if (words.size() >= 5) command.finger = fingerId(4);
            if (words.size() == 7) {
                command.hasPosition = true;
                // Held well inside the range of a float: a position past it would be infinite.
                const double x = number(5, "a position in pixels"), y = number(6, "a position in pixels");
                if (std::abs(x) > MaxPosition || std::abs(y) > MaxPosition)
                    fail("a finger's position lies within " + std::to_string(static_cast<long>(MaxPosition)) + " pixels of 0 each way");
                command.horizontal = static_cast<float>(x);
                command.vertical = static_cast<float>(y);
            }
        } else if (verb == "screen") {
            if (words.size() != 5) fail("expected 'at T screen W H'");
            const double w = number(3, "a width"), h = number(4, "a height");
            // The bounds and whole-number tests come before the casts, so the conversion to int
            // loses nothing.
            if (w < 1 || h < 1 || w > 16384 || h > 16384 || w != std::floor(w) || h != std::floor(h))
                fail("a screen is 1 to 16384 whole pixels each way");
            command.kind = ScriptCommand::Kind::Screen;
            command.width = static_cast<int>(w);
            command.height = static_cast<int>(h);
        } else if (verb == "restart" || verb == "new-game" || verb == "quit") {
            if (words.size() != 3) fail("expected 'at T " + verb + "'");
            command.kind = verb == "restart" ? ScriptCommand::Kind::Restart
                           : verb == "new-game" ? ScriptCommand::Kind::NewGame
                                                : ScriptCommand::Kind::Quit;
        } else {
            fail("unknown command '" + verb + "' (expected click, joystick, keys, finger, screen, restart, new-game or quit)");
        }
        script.commands.push_back(command);
    }
    // EndTime depends on this order. A script with "at 5 quit" above "at 2 restart" holds the
    // restart first and ends at 5, while each command's line still names its place in the file.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    try {
        // Errors from Parse pass through with their line number; only a failed read is reworded
        // below.
        return Parse(engine::ReadBoundedFile(path, MaxFileBytes), path);
    } catch (const engine::FileReadError& problem) {
        throw std::invalid_argument(path + ": cannot read the script (" + problem.what() + ")");
    }
}

namespace {

template <class T>
std::string Exact(T value) {
    return engine::ShortestText(value);
}

}  // namespace

// Writes the full form where the script may have used a short one: "finger up" without an id comes
// out as "finger up 0". A finger down without a position stays without one, since the zeros in xy
// would otherwise read back as a real position.
std::string ScriptCommand::Text() const {
    std::string text = "at " + Exact(time) + " ";
    const std::string xy = Exact(horizontal) + " " + Exact(vertical);
    const std::string id = std::to_string(finger);
    switch (kind) {
        case Kind::Click: return text + "click " + name;
        case Kind::Joystick: return text + "joystick " + xy;
        case Kind::Keys: return text + "keys " + xy;
        case Kind::FingerDown: return text + "finger down " + id + (hasPosition ? " " + xy : "");
        case Kind::FingerMove: return text + "finger move " + id + " " + xy;
        case Kind::FingerUp: return text + "finger up " + id;
        case Kind::Screen: return text + "screen " + std::to_string(width) + " " + std::to_string(height);
        case Kind::Restart: return text + "restart";
        case Kind::NewGame: return text + "new-game";
        case Kind::Quit: return text + "quit";
    }
    return text;
}

std::string InputScript::Text() const {
    std::string text;
    for (const auto& command : commands) text += command.Text() + "\n";
    return text;
}

// Reads only the last command, which is the latest because Parse sorts and Append expects times
// that don't go back.
double InputScript::EndTime() const { return commands.empty() ? 0 : commands.back().time; }

}  // namespace session
