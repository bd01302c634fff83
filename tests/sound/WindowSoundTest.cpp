#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using test_support::XvfbServer;

// The mixer's output format: 16-bit little-endian stereo at 44100 Hz.
constexpr double framesPerSecond = 44100;
constexpr int channels = 2;

// Play, then steer the hole from the middle of level 1 up and left into its apples: the
// first is swallowed about two seconds in.
const char* const swallowing = "at 0.5 click PlayButton\nat 0.6 joystick -0.7 0.7\n";
const char* const standingStill = "at 0.5 click PlayButton\n";

struct Recording {
    std::vector<int16_t> samples;
    /// Frame-clock time of the first swallowed item, from the trace; unset when none.
    std::optional<double> firstSwallow;

    /// The loudest sample between `from` and `to` seconds of the recording.
    int PeakBetween(double from, double to) const {
        const auto index = [this](double t) {
            return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, t) * framesPerSecond) * channels, 0, samples.size());
        };
        int peak = 0;
        for (std::size_t i = index(from); i < index(to); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    }
    int Peak() const { return PeakBetween(0, 1e9); }
};

/// Runs the window under its own Xvfb with SDL's disk audio driver, which writes the mixed
/// output to a file in real time.
class WindowSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto binary = XvfbServer::Binary();
        if (!binary) GTEST_SKIP() << "Xvfb is not installed: the window's sound is not tested";
        server.emplace(*binary, 640, 360);
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        folder = fs::path(testing::TempDir()) / ("hole-sound-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.reset();
        if (!folder.empty()) fs::remove_all(folder);
    }

    /// Runs the window for a second with `environment` and returns what it printed.
    std::string RunWith(const std::string& environment) {
        const fs::path log = folder / "run.log";
        const std::string command = "DISPLAY=" + server->Display() + " " + environment + " '" HOLE_EXE
                                    "' --window 640x360 --seconds 1 >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream logFile(log);
        return std::string((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    }

    Recording Record(const std::string& name, const std::string& script, const std::string& options = "") {
        std::ofstream(folder / (name + ".txt")) << script;
        const fs::path audio = folder / (name + ".raw"), trace = folder / (name + ".jsonl"), log = folder / (name + ".log");
        const std::string command = "DISPLAY=" + server->Display() + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + audio.string() +
                                    "' '" HOLE_EXE "' --window 640x360 --seconds 4.5 " + options + " --script '" +
                                    (folder / (name + ".txt")).string() + "' --trace '" + trace.string() + "' >'" + log.string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream logFile(log);
        const std::string output((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
        EXPECT_EQ(output.find("no sound"), std::string::npos) << output;

        Recording recording;
        std::ifstream raw(audio, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        recording.samples.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < recording.samples.size(); ++i)
            recording.samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
        std::ifstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            const auto record = nlohmann::json::parse(line);
            if (record.value("type", "") == "ItemSwallowedEvent") {
                recording.firstSwallow = record.at("t").get<double>();
                break;
            }
        }
        return recording;
    }

    std::optional<XvfbServer> server;
    fs::path folder;
};

TEST_F(WindowSoundTest, ASwallowIsHeardOverTheMusicAndMutingSilencesEverything) {
    const Recording heard = Record("swallowing", swallowing);
    const Recording still = Record("still", standingStill);
    const Recording muted = Record("muted", swallowing, "--mute");
    ASSERT_TRUE(heard.firstSwallow) << "the hole swallowed nothing";
    ASSERT_GT(heard.samples.size(), static_cast<std::size_t>(framesPerSecond * channels * 3)) << "the recording is too short";

    // The recording starts with the first frame; a busy machine only makes the game late,
    // so the pops come at the swallow's frame-clock time or after it.
    const double from = *heard.firstSwallow - 0.1, to = *heard.firstSwallow + 1.5;
    const int pops = heard.PeakBetween(from, to);
    const int music = still.PeakBetween(from, to);
    EXPECT_GT(music, 0) << "no music while the hole stands still";
    EXPECT_GT(pops, 2 * music) << "the swallows are not heard over the music: " << pops << " against " << music;

    EXPECT_TRUE(muted.firstSwallow) << "the muted run swallowed nothing";
    EXPECT_GT(muted.samples.size(), static_cast<std::size_t>(framesPerSecond * channels * 3));
    EXPECT_EQ(muted.Peak(), 0) << "a muted window is heard";
}

// The careful bot plays level 1 through in the window at full volume: bursts of swallows
// and the pour's thuds and coins mix without one sample at full scale.
TEST_F(WindowSoundTest, AWholeLevelAtFullVolumeNeverReachesFullScale) {
    const fs::path profile = folder / "profile";
    fs::create_directories(profile);
    std::ofstream(profile / "settings.json") << R"({"values": {"Volume": {"float": 1.0}}})";
    const fs::path audio = folder / "level.raw", log = folder / "level.log";
    const std::string command = "DISPLAY=" + server->Display() + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + audio.string() +
                                "' '" HOLE_EXE "' --window 640x360 --bot balanced --bot-skill careful --levels 1 --profile '" +
                                profile.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    const std::string output((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
    std::ifstream raw(audio, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(framesPerSecond * channels * 2 * 10)) << "the level took ten seconds at least";
    int peak = 0, fullScale = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(sample));
        fullScale += sample >= 32767 || sample <= -32768;
    }
    EXPECT_EQ(fullScale, 0) << "peak " << peak;
    EXPECT_GT(peak, 32767 / 4) << "the level was heard";
}

TEST_F(WindowSoundTest, WithoutAnAudioDeviceTheWindowPlaysSilentlyAndSaysSoOnce) {
    const std::string output = RunWith("SDL_AUDIODRIVER=no-such-driver");
    EXPECT_NE(output.find("hole: no sound ("), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

}  // namespace
