#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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
    /// The output, interleaved: `channels` samples per sample frame.
    std::vector<int16_t> samples;
    /// Where in the output (in sample frames) the step of the first swallowed item ended: the
    /// frame clock's time of the swallow, from the trace, found in the window's frame log,
    /// which gives the mixer's count at the end of every step. Unset when nothing was swallowed.
    std::optional<std::int64_t> firstSwallow;

    /// The loudest sample between sample frames `from` and `to`.
    int PeakBetween(std::int64_t from, std::int64_t to) const {
        const auto index = [this](std::int64_t frame) {
            return std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(0, frame)) * channels, samples.size());
        };
        int peak = 0;
        for (std::size_t i = index(from); i < index(to); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    }
    int Peak() const { return PeakBetween(0, static_cast<std::int64_t>(samples.size())); }
    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size() / channels); }
};

/// Sample frames in `seconds` of output.
std::int64_t FramesIn(double seconds) { return static_cast<std::int64_t>(seconds * framesPerSecond); }

/// Runs the window under its own Xvfb with SDL's disk audio driver, which writes the mixed
/// output to a file. However late a busy machine makes the frames, the frame log ties each
/// step of the frame clock to its place in that output.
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

    /// Runs the window for a second with `environment` (and `options`) and returns what it printed.
    std::string RunWith(const std::string& environment, const std::string& options = "") {
        const fs::path log = folder / "run.log";
        const std::string command = "DISPLAY=" + server->Display() + " " + environment + " '" HOLE_EXE
                                    "' --window 640x360 --seconds 1 " + options + " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream logFile(log);
        return std::string((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    }

    Recording Record(const std::string& name, const std::string& script, const std::string& options = "") {
        std::ofstream(folder / (name + ".txt")) << script;
        const fs::path audio = folder / (name + ".raw"), trace = folder / (name + ".jsonl"), log = folder / (name + ".log"),
                       frames = folder / (name + ".frames");
        const std::string command = "DISPLAY=" + server->Display() + " HOLE_FRAME_LOG='" + frames.string() +
                                    "' SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + audio.string() +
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
        std::optional<double> swallowed;
        std::ifstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            const auto record = nlohmann::json::parse(line);
            if (record.value("type", "") == "ItemSwallowedEvent") {
                swallowed = record.at("t").get<double>();
                break;
            }
        }
        // Frame log lines: time step_ms draw_ms swap_ms frame_ms audio_frames.
        std::ifstream frameLines(frames);
        for (std::string line; swallowed && std::getline(frameLines, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            double time = 0, ignored = 0;
            std::int64_t mixed = 0;
            fields >> time >> ignored >> ignored >> ignored >> ignored >> mixed;
            if (fields && time >= *swallowed - 1e-3) {
                recording.firstSwallow = mixed;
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

    // The pops begin where the mixer stood when the swallow's step ended (or a buffer before,
    // when the mixer ran between the cue and the count); the music is compared at the same
    // places of the run that stands still.
    const std::int64_t from = *heard.firstSwallow - FramesIn(0.1), to = *heard.firstSwallow + FramesIn(1.5);
    ASSERT_LE(to, heard.Frames()) << "the recording ends before the swallow's pops";
    ASSERT_LE(to, still.Frames()) << "the still run's recording is too short";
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

TEST_F(WindowSoundTest, ASoundThatIsNoFileToReadIsToldAndTheWindowPlaysSilently) {
    // A pipe nobody writes, in the place of a sound: the mixer must not wait on it.
    fs::copy(HOLE_ASSETS_DIR, folder / "assets", fs::copy_options::recursive);
    const fs::path click = folder / "assets/sounds/click.wav";
    fs::remove(click);
    ASSERT_EQ(::mkfifo(click.c_str(), 0644), 0);
    const std::string output = RunWith("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null", "--assets '" + (folder / "assets").string() + "'");
    // The disk driver says a word of its own on standard error; the game says one line.
    EXPECT_NE(output.find("\nhole: no sound (" + click.string() + ": cannot be read (is not a regular file)); playing silently\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("hole:"), output.rfind("hole:")) << output;
}

}  // namespace
