#include "session/Replay.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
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

std::string Exact(float value) {
    return engine::ShortestText(value);
}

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
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// One run of frames, TIME or TIME*COUNT, appended to `frames`; the count is checked against
// what the replay may still hold before anything is allocated.
template <class Fail>
void ReadFrames(const std::string& word, std::vector<float>& frames, const Fail& fail) {
    const auto star = word.find('*');
    float time = 0;
    std::size_t count = 1;
    if (!Read(word.substr(0, star), time) || !std::isfinite(time) || time <= 0 || time > 1 ||
        (star != std::string::npos && (!Read(word.substr(star + 1), count) || count < 1)))
        fail("'" + word + "' is not a frame time (seconds above 0 and at most 1, or TIME*COUNT)");
    if (count > Replay::MaxFrames - frames.size())
        fail("'" + word + "' takes the frames past " + std::to_string(Replay::MaxFrames) + ", the most a replay may hold");
    frames.insert(frames.end(), count, time);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

std::string Replay::Text() const {
    std::ostringstream out;
    out << "# A run of hole to play again with --replay: what it ran on, then its input as an input script.\n";
    out << magic << ' ' << version << '\n';
    // A replay written by hand may leave out what it ran on; it is left out again.
    if (!build.empty()) out << "build " << build << '\n';
    if (!assets.empty()) out << "assets " << assets << '\n';
    out << "seed " << seed << '\n';
    out << "screen " << screenWidth << ' ' << screenHeight << '\n';
    if (!scene.empty()) out << "scene " << scene << '\n';
    if (!device.empty()) out << "device " << device << '\n';
    for (const auto& [name, value] : progress.Fields()) out << "progress " << name << (value.empty() ? "" : " ") << value << '\n';
    // Runs of equal frame times are written once with their count.
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < frameTimes.size();) {
        std::size_t j = i;
        while (j < frameTimes.size() && frameTimes[j] == frameTimes[i]) ++j;
        runs.push_back(Exact(frameTimes[i]) + (j - i > 1 ? "*" + std::to_string(j - i) : ""));
        i = j;
    }
    for (std::size_t i = 0; i < runs.size(); i += framesPerLine) {
        out << "frames";
        for (std::size_t k = i; k < std::min(runs.size(), i + framesPerLine); ++k) out << ' ' << runs[k];
        out << '\n';
    }
    out << "input\n" << input.Text();
    return out.str();
}

bool Replay::Save(const std::string& path) const {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Text();
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

Replay Replay::Load(const std::string& path, const ReplayLimits& limits) {
    std::string text;
    try {
        text = engine::ReadBoundedFile(path, MaxFileBytes);
    } catch (const engine::FileReadError& problem) {
        throw std::invalid_argument(path + ": cannot read the replay (" + problem.what() + ")");
    }
    return Parse(text, path, limits);
}

Replay Replay::Parse(const std::string& text, const std::string& path, const ReplayLimits& limits) {
    std::istringstream in(text);
    Replay replay;
    // The input keeps its line numbers: the header's lines are left blank for the script reader.
    std::string script;
    bool inInput = false, sawMagic = false, sawScreen = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (inInput) {
            script += line + '\n';
            continue;
        }
        script += '\n';
        auto fail = [&](const std::string& problem) {
            throw std::invalid_argument(path + ":" + std::to_string(number) + ": " + problem);
        };
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        const std::string& key = words[0];
        if (!sawMagic) {
            int given = 0;
            if (key != magic || words.size() != 2 || !Read(words[1], given)) fail("not a replay of hole (expected 'hole-replay 1')");
            if (given != version) fail("a replay of version " + words[1] + "; this build reads version 1");
            sawMagic = true;
        } else if (key == "input") {
            inInput = true;
        } else if ((key == "build" || key == "assets") && words.size() == 2) {
            (key == "build" ? replay.build : replay.assets) = words[1];
        } else if (key == "scene" && words.size() == 2) {
            // The name only ever picks a file under scenes/: nothing of a path gets through.
            if (!IsSceneName(words[1])) fail("'" + words[1] + "' is not a scene name (letters, digits, '_', '-')");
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
            const std::string problem = replay.progress.SetField(words[1], words.size() == 3 ? words[2] : "", limits.levels);
            if (!problem.empty()) fail("'" + line + "': " + problem);
        } else if (key == "frames") {
            for (std::size_t i = 1; i < words.size(); ++i) ReadFrames(words[i], replay.frameTimes, fail);
        } else {
            fail("unknown line '" + line + "'");
        }
    }
    if (!sawMagic) throw std::invalid_argument(path + ": not a replay of hole (it is empty)");
    if (!inInput) throw std::invalid_argument(path + ": the line 'input' is missing");
    if (!sawScreen) throw std::invalid_argument(path + ": the line 'screen W H' is missing");
    replay.input = InputScript::Parse(script, path);
    return replay;
}

}  // namespace session
