/*
 * Checks the replay format and the recording and replaying of whole runs. The first tests work in
 * process on Replay, turning it into text and loading it back or loading malformed text. The
 * others start the built program through the shell: one run records a replay and a trace, a second
 * plays the replay, and the two traces or the exit status and error text are compared. Files pass
 * between the runs through the fixture's temporary directory, so the recording run has to come
 * first.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "session/Replay.h"

namespace {

namespace fs = std::filesystem;
using session::Replay;
using session::ScriptCommand;

class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() : dir(fs::temp_directory_path() / ("hole-replay-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ReplayTest() override { fs::remove_all(dir); }

    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before its path is handed out. The path is unquoted, for use in code; Path() gives
    // the quoted form for a command line.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Runs hole headless with `options`; the exit status, standard error in `errors`.
    int Hole(const std::string& options, std::string* errors = nullptr) const {
        // Standard error goes to one file that each run overwrites, so `errors` holds the text of
        // the latest run alone.
        const std::string command = "'" HOLE_EXE "' --headless " + options + " >/dev/null 2>'" + (dir / "errors").string() + "'";
        const int status = std::system(command.c_str());
        if (errors) *errors = Read(dir / "errors");
        // system() returns a wait status, not an exit code. The -1 for a shell that did not exit
        // normally matches no status the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }

    fs::path dir;
};

TEST_F(ReplayTest, ItsTextReadsBackToTheSameReplay) {
    Replay replay;
    replay.build = "0123456789abcdef";
    replay.assets = "fedcba9876543210";
    replay.seed = 42;
    replay.screenWidth = 1280;
    replay.screenHeight = 720;
    replay.scene = "ToolkitDemo";
    replay.device = "iPhoneX";
    replay.progress.money = 17;
    replay.progress.holeSizeLevel = 0.3f;
    replay.progress.hintsSeen = {"DragToMove"};
    // Three equal times in a row, then two others, then the first value again: the text folds the
    // neighbours into 0.016666668*3 but writes the last one out by itself, since it is not next to
    // them.
    replay.frameTimes = {1.f / 60, 1.f / 60, 1.f / 60, 0.0213f, 0.1f, 1.f / 60};
    replay.input = session::InputScript::Parse("at 0.5 click PlayButton\nat 0.51 finger down 0 10.5 20\nat 0.6 keys -1 0\n", "s");
    const Replay read = Replay::Load(Write("r.replay", replay.Text()));
    EXPECT_EQ(read.Text(), replay.Text());
    EXPECT_EQ(read.frameTimes, replay.frameTimes);
    EXPECT_EQ(read.progress, replay.progress);
    EXPECT_EQ(read.seed, 42u);
    EXPECT_NE(replay.Text().find("frames 0.016666668*3 0.0213 0.1 0.016666668\n"), std::string::npos) << replay.Text();
}

TEST_F(ReplayTest, ABadReplayIsRejectedWithItsLine) {
    // `expected` is a part of the message, with the line number where one is given. Commands after
    // 'input' count from the top of the replay: 'at 2 jump' is the fifth line of the file, not the
    // second of the script.
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"not a replay", "at 1 quit\n", "r.replay:1: not a replay of hole"},
        {"a later version", "hole-replay 2\n", "r.replay:1: a replay of version 2"},
        {"no input", "hole-replay 1\nscreen 10 10\n", "the line 'input' is missing"},
        {"no screen", "hole-replay 1\ninput\n", "the line 'screen W H' is missing"},
        {"bad progress", "hole-replay 1\nprogress Money lots\n", "r.replay:2: 'progress Money lots' is not a field"},
        {"bad frame count", "hole-replay 1\nframes 0.01*0\n", "r.replay:2: '0.01*0' is not a frame time"},
        {"bad input keeps its line", "hole-replay 1\nscreen 10 10\ninput\nat 1 quit\nat 2 jump\n", "r.replay:5: unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Replay::Load(Write("r.replay", c.text));
            // Reached only if Load returns without throwing. An exception of another type passes
            // the handler below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// Labels and states are traced too, so the replay shows the same screen texts and the
// same hole and camera, frame by frame.
TEST_F(ReplayTest, ARecordedRunReplaysHeadlessToTheSameTraceByteForByte) {
    const std::string traced = " --trace-labels --trace-state 20 --trace ";
    ASSERT_EQ(Hole("--script '" HOLE_SOURCE_DIR "/scripts/demo.script' --record " + Path("demo.replay") + traced + Path("recorded.jsonl")), 0);
    ASSERT_EQ(Hole("--replay " + Path("demo.replay") + traced + Path("replayed.jsonl")), 0);
    const std::string recorded = Read(dir / "recorded.jsonl");
    // These two checks keep the comparison from passing on traces that hold no states or stop
    // before the level is won.
    ASSERT_NE(recorded.find("\"kind\":\"state\""), std::string::npos);
    ASSERT_NE(recorded.find("\"NewState\":\"Success\""), std::string::npos);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole traces, as EXPECT_EQ
    // would.
    EXPECT_TRUE(recorded == Read(dir / "replayed.jsonl")) << "the replay's trace differs from the recorded run's";
}

TEST_F(ReplayTest, AReplayStartsFromTheProgressItWasRecordedWith) {
    // The demo and the recorded run share this profile, but the replay is not given it, so its
    // starting progress has to come from the replay file.
    const std::string profile = " --profile " + Path("profile");
    Write("buy.script", "at 0.5 click HoleSpeedUpgradeButton\nat 1 click PlayButton\nat 3 quit\n");
    // A saved game with money to spend: level 1 won by the demo.
    ASSERT_EQ(Hole("--script '" HOLE_SOURCE_DIR "/scripts/demo.script'" + profile), 0);
    ASSERT_EQ(Hole("--script " + Path("buy.script") + profile + " --record " + Path("kept.replay") + " --trace " + Path("recorded.jsonl")), 0);
    ASSERT_EQ(Hole("--replay " + Path("kept.replay") + " --trace " + Path("replayed.jsonl")), 0);
    const std::string recorded = Read(dir / "recorded.jsonl");
    // Level index 2 shows that the recorded run started from the saved game, and the upgrade event
    // that its money was spent.
    ASSERT_NE(recorded.find("\"LevelIndex\":2"), std::string::npos) << recorded.substr(0, 300);
    ASSERT_NE(recorded.find("\"UpgradedEvent\""), std::string::npos);
    EXPECT_TRUE(recorded == Read(dir / "replayed.jsonl"));
}

TEST_F(ReplayTest, AReplayOfOtherAssetsSaysSoAndGoesOnUnlessStrict) {
    const fs::path assets = dir / "assets";
    // The test changes a file further down, so it works on a copy and leaves the authored assets
    // as they are.
    fs::copy(HOLE_ASSETS_DIR, assets, fs::copy_options::recursive);
    Write("quit.script", "at 1 quit\n");
    ASSERT_EQ(Hole("--assets " + Path("assets") + " --script " + Path("quit.script") + " --record " + Path("q.replay")), 0);
    std::string errors;
    ASSERT_EQ(Hole("--assets " + Path("assets") + " --replay " + Path("q.replay"), &errors), 0);
    EXPECT_EQ(errors, "") << "the same build and assets play without a word";
    // A trailing newline leaves the JSON's meaning alone but changes the file, which is enough for
    // the assets to count as different.
    std::ofstream(assets / "AppConfig.json", std::ios::app) << "\n";
    EXPECT_EQ(Hole("--assets " + Path("assets") + " --replay " + Path("q.replay"), &errors), 0);
    EXPECT_NE(errors.find("recorded with other assets"), std::string::npos) << errors;
    EXPECT_NE(errors.find("it may play differently"), std::string::npos) << errors;
    EXPECT_EQ(Hole("--assets " + Path("assets") + " --replay " + Path("q.replay") + " --replay-strict", &errors), 2);
    EXPECT_NE(errors.find("--replay-strict stops here"), std::string::npos) << errors;
}

}  // namespace
