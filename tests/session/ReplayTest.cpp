/*
 * Checks the text form of a replay and what the game does when it plays one. Replay::Text writes a
 * record as lines, and Load and Parse read them back, so the first tests either go round that
 * circle or feed in text that must be refused with its line. The later tests start the game
 * headless through the shell, and where they record a run, they replay it in a second process.
 * They then compare exit statuses, error output and whole traces. Files go into a folder made anew
 * for each test.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
        // Write opens its files straight in this folder, and an output stream does not create
        // missing folders.
        fs::create_directories(dir);
    }
    ~ReplayTest() override { fs::remove_all(dir); }

    // Returns the bare path, which suits Load; a command line takes the quoted one from Path. The
    // unnamed stream closes within its statement, so the file is complete on return.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // A file that is missing reads as an empty string, so tests that compare two files first check
    // that one has the content they expect.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Runs hole headless with `options`; the exit status, standard error in `errors`.
    int Hole(const std::string& options, std::string* errors = nullptr) const {
        // Standard output is thrown away and only errors are kept. The shell empties the file at
        // each run, so `errors` never holds messages from an earlier one.
        const std::string command = "'" HOLE_EXE "' --headless " + options + " >/dev/null 2>'" + (dir / "errors").string() + "'";
        const int status = std::system(command.c_str());
        if (errors) *errors = Read(dir / "errors");
        // -1 stands for a run that did not exit by itself, for example one stopped by a signal,
        // and no test expects it.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Single quotes keep the path one word for the shell, even with spaces in it.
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
    // Three equal times, two single ones, then the first time again. Only neighbours join into a
    // run, so the text has 0.016666668*3 at the start and a separate 0.016666668 at the end.
    replay.frameTimes = {1.f / 60, 1.f / 60, 1.f / 60, 0.0213f, 0.1f, 1.f / 60};
    replay.input = session::InputScript::Parse("at 0.5 click PlayButton\nat 0.51 finger down 0 10.5 20\nat 0.6 keys -1 0\n", "s");
    replay.assetFiles = {{"scenes/Level1.json", "00000000000000ff"}, {"build.json", "0123456789abcdef"}};
    // One level won and one failed with zero figures, so both values of the last flag go through
    // the text.
    replay.outcome = {{1, 40, 38, 310, 120, 3, false}, {2, 0, 0, 0, 120, 0, true}};
    // Ten states at the odd frames 1 to 19. The checksums have their top bit set, so they need the
    // full unsigned 64 bits: frame 1 gives fedcba9876543211 and frame 3 gives fedcba9876543213.
    for (std::size_t frame = 1; frame <= 20; frame += 2) replay.states.push_back({frame, 0xfedcba9876543210ull + frame});
    const Replay read = Replay::Load(Write("r.replay", replay.Text()));
    // Equal texts alone would miss a field that Text leaves out, so fields are compared one by one
    // as well.
    EXPECT_EQ(read.Text(), replay.Text());
    EXPECT_EQ(read.assetFiles, replay.assetFiles);
    EXPECT_EQ(read.outcome, replay.outcome);
    EXPECT_EQ(read.states, replay.states);
    EXPECT_NE(replay.Text().find("outcome 1 swallowed 40 landed 38 worth 310 money 120 stars 3 failed 0\n"), std::string::npos);
    EXPECT_NE(replay.Text().find("states 1:fedcba9876543211 3:fedcba9876543213 "), std::string::npos) << replay.Text();
    EXPECT_EQ(read.frameTimes, replay.frameTimes);
    EXPECT_EQ(read.progress, replay.progress);
    EXPECT_EQ(read.seed, 42u);
    // The digits written for 1/60 must be enough to read back the very same float, which the
    // frameTimes comparison above relies on.
    EXPECT_NE(replay.Text().find("frames 0.016666668*3 0.0213 0.1 0.016666668\n"), std::string::npos) << replay.Text();
}

TEST_F(ReplayTest, ABadReplayIsRejectedWithItsLine) {
    struct Case {
        const char* name;
        const char* text;
        // A part of the message is enough. Entries that leave out the file and line check the
        // wording alone.
        const char* expected;
    } cases[] = {
        {"not a replay", "at 1 quit\n", "r.replay:1: not a replay of hole"},
        {"a later version", "hole-replay 2\n", "r.replay:1: a replay of version 2"},
        {"no input", "hole-replay 1\nscreen 10 10\n", "the line 'input' is missing"},
        {"no screen", "hole-replay 1\ninput\n", "the line 'screen W H' is missing"},
        {"bad progress", "hole-replay 1\nprogress Money lots\n", "r.replay:2: 'progress Money lots': Money is a whole number from 0 to"},
        {"bad frame count", "hole-replay 1\nframes 0.01*0\n", "r.replay:2: '0.01*0' is not a frame time"},
        {"bad input keeps its line", "hole-replay 1\nscreen 10 10\ninput\nat 1 quit\nat 2 jump\n", "r.replay:5: unknown command 'jump'"},
        // Every field of the progress is held to the range the game can use, and the message gives it.
        {"a level past the levels", "hole-replay 1\nprogress LevelIndex 99999\n", "r.replay:2: 'progress LevelIndex 99999': LevelIndex is a whole number from 1 to 5"},
        {"level 0", "hole-replay 1\nprogress LevelIndex 0\n", "LevelIndex is a whole number from 1 to 5"},
        {"a level index past 32 bits", "hole-replay 1\nprogress LevelIndex 4294967297\n", "LevelIndex is a whole number from 1 to 5"},
        {"money below 0", "hole-replay 1\nprogress Money -1\n", "Money is a whole number from 0 to 2147483647"},
        {"levels played below 0", "hole-replay 1\nprogress LevelsPlayed -1\n", "LevelsPlayed is a whole number from 0 to"},
        {"muted 2", "hole-replay 1\nprogress Muted 2\n", "Muted is a whole number from 0 to 1"},
        {"volume above 1", "hole-replay 1\nprogress Volume 1.5\n", "Volume is a number from 0 to 1"},
        {"an upgrade level of NaN", "hole-replay 1\nprogress HoleSpeedLevel nan\n", "HoleSpeedLevel is a number from 0 to 1e+06"},
        {"a negative upgrade level", "hole-replay 1\nprogress HoleSizeLevel -0.5\n", "HoleSizeLevel is a number from 0 to 1e+06"},
        {"an upgrade level past its range", "hole-replay 1\nprogress CollectPhaseTimeLevel 1e7\n", "CollectPhaseTimeLevel is a number from 0 to 1e+06"},
        {"hints that are not names", "hole-replay 1\nprogress HintsSeen Drag;rm\n", "HintsSeen is a list of hint names"},
        {"no such field", "hole-replay 1\nprogress Gems 3\n", "r.replay:2: 'progress Gems 3': no progress field Gems (Money, LevelIndex,"},
        // The scene and the device are checked here, as words of this file, never taken as a path.
        {"a scene that is a path", "hole-replay 1\nscene ../build\n", "r.replay:2: '../build' is not a scene name (letters, digits, '_', '-')"},
        {"an absolute scene", "hole-replay 1\nscene /etc/passwd\n", "r.replay:2: '/etc/passwd' is not a scene name"},
        {"a scene the assets lack", "hole-replay 1\n\nscene Nowhere\n", "r.replay:3: no scene 'Nowhere' (scenes/Nowhere.json)"},
        {"an outcome without its figures", "hole-replay 1\noutcome 1\n", "r.replay:2: expected 'outcome LEVEL swallowed N landed N"},
        {"an outcome of level 0", "hole-replay 1\noutcome 0 swallowed 1 landed 1 worth 1 money 1 stars 1 failed 0\n",
         "r.replay:2: the level is a whole number from 1"},
        {"an outcome's figures out of order", "hole-replay 1\noutcome 1 landed 1 swallowed 1 worth 1 money 1 stars 1 failed 0\n",
         "r.replay:2: expected 'outcome LEVEL swallowed N landed N worth N money N stars N failed 0|1', found 'landed'"},
        {"a negative count swallowed", "hole-replay 1\noutcome 1 swallowed -4 landed 1 worth 1 money 1 stars 1 failed 0\n",
         "r.replay:2: swallowed is a whole number ≥ 0, got '-4'"},
        {"money past 32 bits", "hole-replay 1\noutcome 1 swallowed 4 landed 1 worth 1 money 4294967296 stars 1 failed 0\n",
         "money is a whole number ≥ 0, got '4294967296'"},
        {"four stars", "hole-replay 1\noutcome 1 swallowed 4 landed 1 worth 1 money 1 stars 4 failed 0\n",
         "r.replay:2: stars is -1 (no goal) or 0 to 3, got '4'"},
        {"failed 2", "hole-replay 1\noutcome 1 swallowed 4 landed 1 worth 1 money 1 stars 1 failed 2\n", "failed is 0 or 1, got '2'"},
        {"a state without its frame", "hole-replay 1\nstates 00000000000000ff\n", "r.replay:2: '00000000000000ff' is not a state (FRAME:CHECKSUM"},
        {"a state of frame 0", "hole-replay 1\nstates 0:00000000000000ff\n", "'0:00000000000000ff' is not a state"},
        {"a short checksum", "hole-replay 1\nstates 5:ff\n", "'5:ff' is not a state"},
        {"a checksum that is no number", "hole-replay 1\nstates 5:00000000000000fg\n", "'5:00000000000000fg' is not a state"},
        {"states out of order", "hole-replay 1\nstates 5:00000000000000ff\nstates 5:00000000000000ff\n",
         "r.replay:3: '5:00000000000000ff': the states go by frame, after frame 5"},
        {"an asset path that leaves the folder", "hole-replay 1\nasset ../secret 00000000000000ff\n", "r.replay:2: expected 'asset PATH DIGEST'"},
        {"an absolute asset path", "hole-replay 1\nasset /etc/passwd 00000000000000ff\n", "r.replay:2: expected 'asset PATH DIGEST'"},
        {"an asset without its digest", "hole-replay 1\nasset build.json\n", "r.replay:2: expected 'asset PATH DIGEST'"},
        {"an asset named twice", "hole-replay 1\nasset build.json 00000000000000ff\nasset build.json 00000000000000ff\n",
         "r.replay:3: the asset build.json is named twice"},
        {"an unknown device", "hole-replay 1\ndevice Nokia3310\n",
         "r.replay:2: 'Nokia3310' is not a simulated device (iPhoneX, iPhoneXsMax, Pixel3XL_LSL or Pixel3XL_LSR)"},
    };
    session::ReplayLimits limits;
    // Gives the upper end in "LevelIndex is a whole number from 1 to 5".
    limits.levels = 5;
    // Only this one name exists. '../build' is still refused as not being a scene name rather than
    // as a missing scene, so the form of the name is checked before this function's answer counts.
    limits.sceneExists = [](const std::string& name) { return name == "ToolkitDemo"; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Replay::Load(Write("r.replay", c.text), limits);
            // Reached only if Load did not throw. It marks the test as failed but lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            // Only std::invalid_argument is caught; any other exception type ends the test as a
            // failure.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// Frame times are kept as runs, `TIME*COUNT`; a run is checked before its frames are made, so
// a few bytes cannot ask for more than a replay may hold.
TEST_F(ReplayTest, FrameRunsReadBackAndAreHeldToTheirBound) {
    const std::string header = "hole-replay 1\nbuild b\nassets a\nscreen 10 10\n";
    const std::string max = std::to_string(Replay::MaxFrames);
    struct Case {
        const char* name;
        // Whole lines with their line breaks, since they are set between the header and the
        // 'input' line.
        std::string frames;
        std::size_t count;    // frames read, when accepted
        std::string refused;  // else the message
    };
    // The counts add up across words and lines: 0.02*3, 0.5 and 0.02*2 make 3 + 1 + 2 = 6 frames.
    // The bound itself is allowed, reached here by a run of MaxFrames - 1 and one single frame,
    // and one frame more is refused, whether in one run or as a sum. A time of 1 passes while 0
    // and 1.5 do not.
    const std::vector<Case> cases = {
        {"a plain time is one frame", "frames 0.02\n", 1, ""},
        {"runs on one line and over several", "frames 0.02*3 0.5\nframes 0.02*2\n", 6, ""},
        {"the bound itself", "frames 0.02*" + std::to_string(Replay::MaxFrames - 1) + " 1\n", Replay::MaxFrames, ""},
        {"one run past the bound", "frames 1*" + std::to_string(Replay::MaxFrames + 1) + "\n", 0,
         "r.replay:5: '1*" + std::to_string(Replay::MaxFrames + 1) + "' takes the frames past " + max},
        {"runs that add up past it", "frames 0.5*" + std::to_string(Replay::MaxFrames) + "\nframes 0.5\n", 0,
         "r.replay:6: '0.5' takes the frames past " + max},
        {"forty runs of ten million", [] {
             std::string lines;
             for (int i = 0; i < 40; ++i) lines += "frames 1*10000000\n";
             return lines;
         }(), 0, "r.replay:5: '1*10000000' takes the frames past " + max},
        {"a count past 64 bits", "frames 1*99999999999999999999999\n", 0, "'1*99999999999999999999999' is not a frame time"},
        {"a count of 0", "frames 0.1*0\n", 0, "'0.1*0' is not a frame time"},
        {"a negative count", "frames 0.1*-3\n", 0, "'0.1*-3' is not a frame time"},
        {"a fractional count", "frames 0.1*1.5\n", 0, "'0.1*1.5' is not a frame time"},
        {"no count", "frames 0.1*\n", 0, "'0.1*' is not a frame time"},
        {"no time", "frames *4\n", 0, "'*4' is not a frame time"},
        {"two stars", "frames 0.1*2*3\n", 0, "'0.1*2*3' is not a frame time"},
        {"a time of 0", "frames 0*4\n", 0, "'0*4' is not a frame time"},
        {"a time above a second", "frames 1.5*4\n", 0, "'1.5*4' is not a frame time"},
        {"a time of NaN", "frames nan*4\n", 0, "'nan*4' is not a frame time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 'input' line completes the replay; without it even good frames would be refused.
        const std::string file = Write("r.replay", header + c.frames + "input\n");
        // An empty message marks a case that must be accepted, and only then does `count` matter.
        if (c.refused.empty()) {
            const Replay read = Replay::Load(file);
            EXPECT_EQ(read.frameTimes.size(), c.count);
            // The text written from the frames just read may group them differently from the case,
            // but it must give the same times.
            EXPECT_EQ(Replay::Parse(read.Text(), "again").frameTimes, read.frameTimes) << "its own text reads back the same";
            continue;
        }
        try {
            Replay::Load(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.refused), std::string::npos) << error.what();
        }
    }
}

// Written out, runs of equal times take one word each and twelve words a line.
TEST_F(ReplayTest, FramesAreWrittenAsRunsTwelveALine) {
    Replay replay;
    replay.build = "b";
    replay.assets = "a";
    // A screen size is needed here because Parse refuses a text without one.
    replay.screenWidth = replay.screenHeight = 10;
    // Run lengths go 1, 2, 3, 1, 2, 3 and so on, and each run has a time of its own, so neighbours
    // never merge. Sixty-fourths are exact in binary and short in decimal: the second run is 2/64,
    // written 0.03125*2. The thirteenth is a single frame of 13/64 = 0.203125.
    for (int run = 0; run < 13; ++run) replay.frameTimes.insert(replay.frameTimes.end(), 1 + run % 3, float(run + 1) / 64);
    const std::string text = replay.Text();
    EXPECT_NE(text.find("frames 0.015625 0.03125*2 0.046875*3 0.0625 "), std::string::npos) << text;
    EXPECT_NE(text.find("\nframes 0.203125\n"), std::string::npos) << "the thirteenth run opens a line of its own\n" << text;
    EXPECT_EQ(Replay::Parse(text, "r").frameTimes, replay.frameTimes);
}

// From the command line: a replay the game cannot play stops it before the run, exit 2 and
// one line naming the file and its line.
TEST_F(ReplayTest, ABadReplayStopsTheRunWithItsFileAndLine) {
    // Each line is put third in the file, after the version and the screen, hence r.replay:3
    // throughout. The limits are now the game's own, so the LevelIndex message is matched only up
    // to "from 1 to ".
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"progress LevelIndex 99999", "r.replay:3: 'progress LevelIndex 99999': LevelIndex is a whole number from 1 to "},
        {"scene ../build", "r.replay:3: '../build' is not a scene name"},
        {"scene Nowhere", "r.replay:3: no scene 'Nowhere'"},
        {"device Nokia3310", "r.replay:3: 'Nokia3310' is not a simulated device"},
        {"frames 1*10000000", "r.replay:3: '1*10000000' takes the frames past"},
        {"outcome 1 swallowed many landed 1 worth 1 money 1 stars 1 failed 0", "r.replay:3: swallowed is a whole number ≥ 0, got 'many'"},
        {"states 7:00000000000000ff 3:00000000000000ff", "r.replay:3: '3:00000000000000ff': the states go by frame, after frame 7"},
        {"asset ../../etc/passwd 00000000000000ff", "r.replay:3: expected 'asset PATH DIGEST'"},
    };
    // Playing and checking must refuse the same files in the same way, so each line is tried with
    // both options.
    for (const auto& c : cases)
        for (const char* verb : {"--replay ", "--replay-check "}) {
            SCOPED_TRACE(std::string(verb) + c.line);
            // Apart from the inserted line the replay is complete, so that line is the one reason
            // for the game to stop.
            Write("r.replay", std::string("hole-replay 1\nscreen 100 100\n") + c.line + "\ninput\nat 1 quit\n");
            std::string errors;
            EXPECT_EQ(Hole(verb + Path("r.replay"), &errors), 2);
            EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
            // One line break in all means the message is a single line and nothing else was
            // printed to standard error.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        }
}

// Labels and states are traced too, so the replay shows the same screen texts and the
// same hole and camera, frame by frame.
TEST_F(ReplayTest, ARecordedRunReplaysHeadlessToTheSameTraceByteForByte) {
    // Both runs get the same trace options, since a difference in what is traced would make the
    // files differ even if the play agreed.
    const std::string traced = " --trace-labels --trace-state 20 --trace ";
    ASSERT_EQ(Hole("--script '" HOLE_SOURCE_DIR "/scripts/demo.script' --record " + Path("demo.replay") + traced + Path("recorded.jsonl")), 0);
    ASSERT_EQ(Hole("--replay " + Path("demo.replay") + traced + Path("replayed.jsonl")), 0);
    const std::string recorded = Read(dir / "recorded.jsonl");
    // Makes sure the trace holds states and a won level before comparing, so that two empty or
    // very short traces cannot pass as equal.
    ASSERT_NE(recorded.find("\"kind\":\"state\""), std::string::npos);
    ASSERT_NE(recorded.find("\"NewState\":\"Success\""), std::string::npos);
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message instead of both
    // traces.
    EXPECT_TRUE(recorded == Read(dir / "replayed.jsonl")) << "the replay's trace differs from the recorded run's";
}

TEST_F(ReplayTest, AReplayStartsFromTheProgressItWasRecordedWith) {
    const std::string profile = " --profile " + Path("profile");
    // The upgrade is clicked before Play, so the run changes the saved progress it started from,
    // and a replay that began from the later state would differ.
    Write("buy.script", "at 0.5 click HoleSpeedUpgradeButton\nat 1 click PlayButton\nat 3 quit\n");
    // A saved game with money to spend: level 1 won by the demo.
    ASSERT_EQ(Hole("--script '" HOLE_SOURCE_DIR "/scripts/demo.script'" + profile), 0);
    // Starts from the profile the demo run has just left, which has money and stands at level 2.
    ASSERT_EQ(Hole("--script " + Path("buy.script") + profile + " --record " + Path("kept.replay") + " --trace " + Path("recorded.jsonl")), 0);
    // No profile is given here: the starting progress has to come out of the replay file itself.
    ASSERT_EQ(Hole("--replay " + Path("kept.replay") + " --trace " + Path("replayed.jsonl")), 0);
    const std::string recorded = Read(dir / "recorded.jsonl");
    // Shows that the recorded run really began from saved progress, and the next check that the
    // upgrade was bought. Without both, equal traces would prove little.
    ASSERT_NE(recorded.find("\"LevelIndex\":2"), std::string::npos) << recorded.substr(0, 300);
    ASSERT_NE(recorded.find("\"UpgradedEvent\""), std::string::npos);
    EXPECT_TRUE(recorded == Read(dir / "replayed.jsonl"));
}

TEST_F(ReplayTest, AReplayOfOtherAssetsSaysSoAndGoesOnUnlessStrict) {
    const fs::path assets = dir / "assets";
    // A copy, so the change made below does not touch the assets the other tests use.
    fs::copy(HOLE_ASSETS_DIR, assets, fs::copy_options::recursive);
    Write("quit.script", "at 1 quit\n");
    ASSERT_EQ(Hole("--assets " + Path("assets") + " --script " + Path("quit.script") + " --record " + Path("q.replay")), 0);
    std::string errors;
    // The run without changes comes first and must be silent; otherwise the warning checked
    // further down could not be put down to the changed file.
    ASSERT_EQ(Hole("--assets " + Path("assets") + " --replay " + Path("q.replay"), &errors), 0);
    EXPECT_EQ(errors, "") << "the same build and assets play without a word";
    // The added line break leaves the settings in the file as they were, so the warning comes from
    // the file's bytes having changed, not from what they mean.
    std::ofstream(assets / "AppConfig.json", std::ios::app) << "\n";
    // Without --replay-strict the difference is only a warning and the run still ends with 0. The
    // same replay with the option stops with 2.
    EXPECT_EQ(Hole("--assets " + Path("assets") + " --replay " + Path("q.replay"), &errors), 0);
    EXPECT_NE(errors.find("recorded with other assets"), std::string::npos) << errors;
    EXPECT_NE(errors.find("it may play differently"), std::string::npos) << errors;
    EXPECT_EQ(Hole("--assets " + Path("assets") + " --replay " + Path("q.replay") + " --replay-strict", &errors), 2);
    EXPECT_NE(errors.find("--replay-strict stops here"), std::string::npos) << errors;
}

}  // namespace
