/*
 * Turns a Replay into text and back, and refuses text that breaks a limit. Text writes the header
 * lines, then "input" and the script; Save puts that text on disk. Load reads a bounded file and
 * hands it to Parse, which picks a small reader by the first word of each header line and collects
 * the results in one Replay. The readers report a problem through the `fail` they are given and
 * carry on as if the check had held, so `fail` has to throw and may not return.
 */
#include "session/Replay.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Numbers.h"
#include "engine/platform/BoundedFile.h"
#include "session/SimulatedDevice.h"

namespace session {

namespace {

constexpr const char* magic = "hole-replay";
constexpr int version = 1;
constexpr std::size_t framesPerLine = 12;
constexpr std::size_t statesPerLine = 8;
// The figures of an outcome line after its level, in their order.
constexpr const char* outcomeNames[] = {"swallowed", "landed", "worth", "money", "stars", "failed"};

// Frame times leave through this and come back through Read, so the two must agree for a replay to
// repeat the same step lengths.
std::string Exact(float value) {
    return engine::ShortestText(value);
}

// True only when the whole text is one number. For whole numbers "12x", "+5", an empty text and a
// value too large for T all fail, and so does "-1" for an unsigned T.
template <class T>
bool Read(const std::string& text, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseNumber(text, value);
    } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    }
}

// Scene names are plain file names under scenes/, as --scene takes them.
bool IsSceneName(const std::string& name) {
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 is where
    // char is signed.
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// One run of frames, TIME or TIME*COUNT, appended to `frames`; the count is checked against
// what the replay may still hold before anything is allocated.
template <class Fail>
void ReadFrames(const std::string& word, std::vector<float>& frames, const Fail& fail) {
    // Without a star `find` gives npos, and substr(0, npos) below is then the whole word. "0.5*3"
    // splits into time 0.5 and count 3; a bare "0.5" keeps the count of 1.
    const auto star = word.find('*');
    float time = 0;
    std::size_t count = 1;
    if (!Read(word.substr(0, star), time) || !std::isfinite(time) || time <= 0 || time > 1 ||
        (star != std::string::npos && (!Read(word.substr(star + 1), count) || count < 1)))
        fail("'" + word + "' is not a frame time (seconds above 0 and at most 1, or TIME*COUNT)");
    // Subtracting cannot wrap, since this check keeps the size at or below MaxFrames, while adding
    // a huge count to the size could. With 4,999,990 frames held, "0.02*10" still fits and
    // "0.02*11" is refused.
    if (count > Replay::MaxFrames - frames.size())
        fail("'" + word + "' takes the frames past " + std::to_string(Replay::MaxFrames) + ", the most a replay may hold");
    frames.insert(frames.end(), count, time);
}

// An asset's path as the database names it: relative, under the root, of plain file-name characters.
bool IsAssetPath(const std::string& path) {
    // The slash at the end has to be caught here: getline yields no empty part after a final '/',
    // so the loop below would let "scenes/" through.
    if (path.empty() || path.size() > Replay::MaxAssetPath || path.front() == '/' || path.back() == '/') return false;
    if (!std::all_of(path.begin(), path.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/';
        }))
        return false;
    // Each folder and file name is looked at on its own: "a//b" fails by its empty part and
    // "a/../b" by its "..", while a name such as "a..b" passes.
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Sixteen hexadecimal digits, as RunIdentity and the state checksum write them.
bool ReadChecksum(const std::string& text, std::uint64_t& value) {
    // The length is checked apart because from_chars is content with fewer digits.
    if (text.size() != 16) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

// Pads with zeros to the sixteen digits ReadChecksum insists on, so a small value such as 255
// comes out as 00000000000000ff and can be read again.
std::string ChecksumText(std::uint64_t value) {
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// "outcome LEVEL swallowed N landed N worth N money N stars N failed 0|1".
template <class Fail>
LevelOutcome ReadOutcome(const std::vector<std::string>& words, const Fail& fail) {
    constexpr std::size_t figures = std::size(outcomeNames);
    const std::string form = "expected 'outcome LEVEL swallowed N landed N worth N money N stars N failed 0|1'";
    // Six figures make 2 + 2 * 6 = 14 words. This must come before any indexing, as the loop reads
    // up to words[13].
    if (words.size() != 2 + 2 * figures) fail(form);
    LevelOutcome outcome;
    if (!Read(words[1], outcome.level) || outcome.level < 1 || outcome.level > 1'000'000) fail("the level is a whole number from 1");
    // Runs parallel to outcomeNames, so a figure added or moved there must be added or moved here.
    // The null stands at "failed", which is a bool and is set in its own branch.
    int* targets[] = {&outcome.swallowed, &outcome.landed, &outcome.worth, &outcome.money, &outcome.stars, nullptr};
    for (std::size_t i = 0; i < figures; ++i) {
        // Names and values alternate after the level: for i = 2, "worth" is words[6] and its value
        // words[7].
        const std::string& name = words[2 + 2 * i];
        const std::string& text = words[3 + 2 * i];
        if (name != outcomeNames[i]) fail(form + ", found '" + name + "'");
        int value = 0;
        const bool read = Read(text, value);
        if (name == std::string("stars")) {
            if (!read || value < -1 || value > 3) fail("stars is -1 (no goal) or 0 to 3, got '" + text + "'");
        } else if (name == std::string("failed")) {
            if (!read || (value != 0 && value != 1)) fail("failed is 0 or 1, got '" + text + "'");
            outcome.failed = value == 1;
        } else if (!read || value < 0) {
            fail(name + " is a whole number ≥ 0, got '" + text + "'");
        }
        if (targets[i]) *targets[i] = value;
    }
    return outcome;
}

// One FRAME:CHECKSUM, after the states before it.
template <class Fail>
void ReadState(const std::string& word, std::vector<StateCheck>& states, const Fail& fail) {
    // In "60:" followed by sixteen digits, the part before the colon is the frame and the rest the
    // checksum.
    const auto colon = word.find(':');
    StateCheck state;
    if (colon == std::string::npos || !Read(word.substr(0, colon), state.frame) || state.frame < 1 ||
        state.frame > Replay::MaxFrames || !ReadChecksum(word.substr(colon + 1), state.checksum))
        fail("'" + word + "' is not a state (FRAME:CHECKSUM, the frame from 1 to " + std::to_string(Replay::MaxFrames) +
             ", 16 hexadecimal digits)");
    // Frames must rise strictly, also from one "states" line to the next, because all lines append
    // to the same list. Divergence compares two such lists entry by entry.
    if (!states.empty() && state.frame <= states.back().frame)
        fail("'" + word + "': the states go by frame, after frame " + std::to_string(states.back().frame));
    states.push_back(state);
}

// Splits at any run of white space, so indentation, double spaces and a carriage return at the
// line's end leave no trace in the words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

// Parse wants the magic line first and "input" last; the header lines between them may come in
// another order. A line added here needs its branch in Parse, or the replay can no longer be read.
std::string Replay::Text() const {
    std::ostringstream out;
    out << "# A run of hole to play again with --replay: what it ran on, then its input as an input script.\n";
    out << magic << ' ' << version << '\n';
    // A replay written by hand may leave out what it ran on; it is left out again.
    if (!build.empty()) out << "build " << build << '\n';
    if (!assets.empty()) out << "assets " << assets << '\n';
    for (const auto& file : assetFiles) out << "asset " << file.path << ' ' << file.digest << '\n';
    out << "seed " << seed << '\n';
    out << "screen " << screenWidth << ' ' << screenHeight << '\n';
    if (!scene.empty()) out << "scene " << scene << '\n';
    if (!device.empty()) out << "device " << device << '\n';
    // A field with an empty value is written as its name alone, which Parse takes as a two-word
    // line and turns back into an empty value.
    for (const auto& [name, value] : progress.Fields()) out << "progress " << name << (value.empty() ? "" : " ") << value << '\n';
    // Runs of equal frame times are written once with their count.
    std::vector<std::string> runs;
    // Times 0.02, 0.02, 0.02, 0.5 become the runs "0.02*3" and "0.5". Only exactly equal
    // neighbours join, so expanding the runs gives the same list again.
    for (std::size_t i = 0; i < frameTimes.size();) {
        std::size_t j = i;
        while (j < frameTimes.size() && frameTimes[j] == frameTimes[i]) ++j;
        runs.push_back(Exact(frameTimes[i]) + (j - i > 1 ? "*" + std::to_string(j - i) : ""));
        i = j;
    }
    // Thirty runs make lines of 12, 12 and 6. The breaks carry no meaning, as Parse appends every
    // "frames" line to the same list.
    for (std::size_t i = 0; i < runs.size(); i += framesPerLine) {
        out << "frames";
        for (std::size_t k = i; k < std::min(runs.size(), i + framesPerLine); ++k) out << ' ' << runs[k];
        out << '\n';
    }
    for (const auto& level : outcome)
        out << "outcome " << level.level << " swallowed " << level.swallowed << " landed " << level.landed << " worth " << level.worth
            << " money " << level.money << " stars " << level.stars << " failed " << (level.failed ? 1 : 0) << '\n';
    for (std::size_t i = 0; i < states.size(); i += statesPerLine) {
        out << "states";
        for (std::size_t k = i; k < std::min(states.size(), i + statesPerLine); ++k)
            out << ' ' << states[k].frame << ':' << ChecksumText(states[k].checksum);
        out << '\n';
    }
    // Must stay last: Parse hands everything after this line to the script reader.
    out << "input\n" << input.Text();
    return out.str();
}

// The text goes to a file beside the target, which takes the target's name only once it is
// complete, so a failed write leaves an earlier replay at `path` as it was.
bool Replay::Save(const std::string& path) const {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Text();
        // Pushes the buffered text out before the test below, so that a full disk shows there. The
        // scope then closes the file ahead of the rename.
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    // With an error_code the rename reports failure through the return value and does not throw.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

Replay Replay::Load(const std::string& path, const ReplayLimits& limits) {
    std::string text;
    try {
        text = engine::ReadBoundedFile(path, MaxFileBytes);
    } catch (const engine::FileReadError& problem) {
        // Callers get the same exception type for an unreadable file as for a malformed one, here
        // without a line number.
        throw std::invalid_argument(path + ": cannot read the replay (" + problem.what() + ")");
    }
    return Parse(text, path, limits);
}

Replay Replay::Parse(const std::string& text, const std::string& path, const ReplayLimits& limits) {
    std::istringstream in(text);
    Replay replay;
    // The input keeps its line numbers: the header's lines are left blank for the script reader.
    std::string script;
    // `inInput` switches from header to script for good; the other two remember lines that have to
    // appear.
    bool inInput = false, sawMagic = false, sawScreen = false;
    std::set<std::string> namedFiles;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (inInput) {
            script += line + '\n';
            continue;
        }
        script += '\n';
        // Holds `number` by reference, so a message names the line being read.
        auto fail = [&](const std::string& problem) {
            throw std::invalid_argument(path + ":" + std::to_string(number) + ": " + problem);
        };
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        const std::string& key = words[0];
        // The first line with any words has to be the magic one; nothing else is interpreted
        // before it.
        if (!sawMagic) {
            int given = 0;
            if (key != magic || words.size() != 2 || !Read(words[1], given)) fail("not a replay of hole (expected 'hole-replay 1')");
            if (given != version) fail("a replay of version " + words[1] + "; this build reads version 1");
            sawMagic = true;
        } else if (key == "input") {
            inInput = true;
        } else if ((key == "build" || key == "assets") && words.size() == 2) {
            (key == "build" ? replay.build : replay.assets) = words[1];
        } else if (key == "asset") {
            // Parsed only to check its form. The text itself is kept, since digests are compared
            // as text with what RunIdentity::File returns.
            std::uint64_t digest = 0;
            if (words.size() != 3 || !IsAssetPath(words[1]) || !ReadChecksum(words[2], digest))
                fail("expected 'asset PATH DIGEST': a path under the assets folder (no '..', at most " +
                     std::to_string(MaxAssetPath) + " characters) and 16 hexadecimal digits");
            if (replay.assetFiles.size() >= MaxAssetFiles) fail("more than " + std::to_string(MaxAssetFiles) + " asset files");
            if (!namedFiles.insert(words[1]).second) fail("the asset " + words[1] + " is named twice");
            replay.assetFiles.push_back({words[1], words[2]});
        } else if (key == "outcome") {
            if (replay.outcome.size() >= MaxLevels) fail("more than " + std::to_string(MaxLevels) + " levels in the outcome");
            replay.outcome.push_back(ReadOutcome(words, fail));
        } else if (key == "states") {
            for (std::size_t i = 1; i < words.size(); ++i) ReadState(words[i], replay.states, fail);
        } else if (key == "scene" && words.size() == 2) {
            // The name only ever picks a file under scenes/: nothing of a path gets through.
            if (!IsSceneName(words[1])) fail("'" + words[1] + "' is not a scene name (letters, digits, '_', '-')");
            // An unset `sceneExists` is skipped, because calling an empty std::function throws.
            if (limits.sceneExists && !limits.sceneExists(words[1])) fail("no scene '" + words[1] + "' (scenes/" + words[1] + ".json)");
            replay.scene = words[1];
        } else if (key == "device" && words.size() == 2) {
            if (!SimulatedDeviceNamed(words[1])) fail("'" + words[1] + "' is not a simulated device (" + SimulatedDeviceNames() + ")");
            replay.device = words[1];
        } else if (key == "seed" && words.size() == 2) {
            if (!Read(words[1], replay.seed)) fail("the seed is a whole number ≥ 0");
        } else if (key == "screen" && words.size() == 3) {
            if (!Read(words[1], replay.screenWidth) || !Read(words[2], replay.screenHeight) || replay.screenWidth < 1 ||
                replay.screenHeight < 1 || replay.screenWidth > 16384 || replay.screenHeight > 16384)
                fail("expected 'screen W H' in whole pixels");
            sawScreen = true;
        } else if (key == "progress" && (words.size() == 2 || words.size() == 3)) {
            // SetField answers with the problem, or with an empty text when it took the value.
            const std::string problem = replay.progress.SetField(words[1], words.size() == 3 ? words[2] : "", limits.levels);
            if (!problem.empty()) fail("'" + line + "': " + problem);
        } else if (key == "frames") {
            for (std::size_t i = 1; i < words.size(); ++i) ReadFrames(words[i], replay.frameTimes, fail);
        } else {
            // A known word with the wrong number of values ends here as well, because the branches
            // above test the word count along with the key.
            fail("unknown line '" + line + "'");
        }
    }
    // What is missing can only be told once the whole text is read, so these messages name no
    // line.
    if (!sawMagic) throw std::invalid_argument(path + ": not a replay of hole (it is empty)");
    if (!inInput) throw std::invalid_argument(path + ": the line 'input' is missing");
    if (!sawScreen) throw std::invalid_argument(path + ": the line 'screen W H' is missing");
    replay.input = InputScript::Parse(script, path);
    return replay;
}

}  // namespace session
