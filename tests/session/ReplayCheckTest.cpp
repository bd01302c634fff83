/*
 * Checks the verdict on whether a replayed run matches its recording, first on records built in
 * memory and then by running the game. The in-memory tests hand CheckReplay a recording and a
 * played run and look at its flag and its line of text. The ReplayCheckRun tests share one
 * recording, made once for the suite from a copy of the assets. Before each of them a second copy
 * is made afresh, which the test may alter and replay against. The exit status tells the results
 * apart: 0 when the outcome holds, 1 when it does not, 2 when a strict replay is refused.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "session/ReplayCheck.h"

namespace {

namespace fs = std::filesystem;
using session::CheckReplay;
using session::LevelOutcome;
using session::Replay;

Replay Recorded() {
    Replay replay;
    replay.frameTimes.assign(300, 0.1f);
    // The figures are level, swallowed, landed, worth, money, stars and failed, in that order.
    replay.outcome = {{1, 40, 38, 300, 120, 3, false}, {2, 20, 20, 100, 220, 2, false}};
    // One state every tenth frame, thirty in all. At 0.1 s a frame, states[4] is frame 50, or 5.0
    // s, and a divergence can be placed no finer than the kept states.
    for (std::size_t frame = 10; frame <= 300; frame += 10) replay.states.push_back({frame, frame * 7});
    return replay;
}

// The verdict names the first level and figure out of its tolerance, and where the states parted.
TEST(ReplayCheck, TheVerdictNamesTheLevelTheFigureAndTheFrame) {
    struct Case {
        const char* name;
        // Alters a copy of the recording, which then stands for the played run. The lambdas
        // capture nothing, so a plain function pointer can hold them.
        void (*change)(Replay&);
        bool holds;
        const char* expected;
    };
    // The tolerances include their ends: landed 36 against 38 and money 198 against 220, exactly
    // 10 % less, still hold. Swallowed 43 against 40 is one item too many, and worth 266 against
    // 300 is 34 short where 30 is allowed. Parted states alone do not fail the check, and a state
    // absent at the end counts as a divergence at its frame.
    const Case cases[] = {
        {"the same run", [](Replay&) {}, true, "the outcome holds (2 levels; items ±2, worth and money ±10 %, stars exactly); the states agree to the end (30 seconds)"},
        {"two items fewer and 10 % less money", [](Replay& r) { r.outcome[0].landed -= 2, r.outcome[1].money = 198, r.states[4].checksum = 1; }, true,
         "the outcome holds (2 levels; items ±2, worth and money ±10 %, stars exactly); the run first diverged at frame 50 (5.0 s)"},
        {"three items swallowed more", [](Replay& r) { r.outcome[0].swallowed += 3, r.states[0].checksum = 1; }, false,
         "level 1: swallowed 43, recorded 40 (±2 items); the run first diverged at frame 10 (1.0 s)"},
        {"the worth 11 % short", [](Replay& r) { r.outcome[0].worth = 266; }, false, "level 1: worth 266, recorded 300 (±10 %)"},
        {"a star less", [](Replay& r) { r.outcome[1].stars = 1; }, false, "level 2: stars 1, recorded 2 (exactly)"},
        {"the goal missed", [](Replay& r) { r.outcome[1].failed = true; }, false, "level 2: failed 1, recorded 0 (exactly)"},
        {"a level not left", [](Replay& r) { r.outcome.pop_back(), r.states.pop_back(); }, false,
         "level 2: not left in this run (recorded: swallowed 20, landed 20, worth 100, money 220, stars 2); the run first diverged at frame 300 (30.0 s)"},
        {"a level more", [](Replay& r) { r.outcome.push_back({3, 0, 0, 0, 220, -1, false}); }, false, "level 3: left in this run, not in the recording"},
        {"another level", [](Replay& r) { r.outcome[1].level = 5; }, false, "the 2. level left is level 5, recorded level 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Replay played = Recorded();
        c.change(played);
        // The recording goes first and the played run second; swapped, the verdict would exchange
        // the two figures it names.
        const auto verdict = CheckReplay(Recorded(), played);
        EXPECT_EQ(verdict.holds, c.holds);
        EXPECT_NE(verdict.line.find(c.expected), std::string::npos) << verdict.line;
    }
}

// A replay recorded before outcomes and states were kept still plays; the check says what it cannot tell.
TEST(ReplayCheck, AnOlderReplaySaysWhatItCannotTell) {
    Replay recorded = Recorded();
    // Without states the outcome still decides, so the verdict holds and only the place of a
    // divergence stays unknown.
    recorded.states.clear();
    auto verdict = CheckReplay(recorded, Recorded());
    EXPECT_TRUE(verdict.holds);
    EXPECT_NE(verdict.line.find("the recording keeps no states: where the run diverged is not known"), std::string::npos) << verdict.line;
    recorded.outcome.clear();
    verdict = CheckReplay(recorded, Recorded());
    // With no outcome there is nothing to confirm, and that counts as not holding.
    EXPECT_FALSE(verdict.holds);
    EXPECT_NE(verdict.line.find("the recording keeps no outcome (recorded before replays kept one; record it again): nothing to check"),
              std::string::npos)
        << verdict.line;
}

// A recording of level 1 in a copy of the assets, checked against changes to that copy.
class ReplayCheckRun : public ::testing::Test {
protected:
    // Runs once for the suite, because recording means playing the whole demo script.
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("hole-replay-check-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(HOLE_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
        // Only the exit status is kept here. SetUp asserts it, so each test stops there if the
        // recording failed.
        recorded = Hole("--assets " + Path("assets") + " --script '" HOLE_SOURCE_DIR "/scripts/demo.script' --record " + Path("demo.replay"));
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    void SetUp() override {
        ASSERT_EQ(recorded, 0);
        // The old copy must go first: it may carry the last test's changes, and fs::copy without
        // an overwrite option fails on files that exist.
        fs::remove_all(dir / "changed");
        fs::copy(dir / "assets", dir / "changed", fs::copy_options::recursive);
    }

    // Quoted for the shell, so a temporary folder with spaces in its path stays one argument.
    static std::string Path(const std::string& name) { return "'" + (dir / name).string() + "'"; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Runs hole headless with `options`; the exit status, standard output and error in `out`.
    static int Hole(const std::string& options, std::string* out = nullptr) {
        // Standard output is redirected first and standard error then follows it, so both land in
        // the one file.
        const std::string command = "'" HOLE_EXE "' --headless " + options + " >'" + (dir / "out").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        if (out) *out = Read(dir / "out");
        // A run ended by a signal gives -1, which matches none of the statuses the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// Moves the first item spawner of the level 1 scene of the changed assets by `metres` along x.
    static std::string MoveFirstSpawner(float metres) {
        const fs::path scene = dir / "changed" / "scenes" / "Level1.json";
        auto json = nlohmann::json::parse(Read(scene));
        for (auto& object : json["objects"])
            for (const auto& component : object.value("components", nlohmann::json::array()))
                if (component.value("type", "").find("Spawner") != std::string::npos) {
                    object["position"][0] = object["position"][0].get<float>() + metres;
                    // The unnamed stream closes at the end of this statement, so the scene is
                    // completely written before the game reads it.
                    std::ofstream(scene) << json.dump(2);
                    return object["name"];
                }
        // An empty name means no spawner was found and nothing was written; the caller asserts
        // against it.
        return "";
    }

    static inline fs::path dir;
    // Not a success, so SetUp fails unless a recording was really made.
    static inline int recorded = -1;
};

TEST_F(ReplayCheckRun, TheSameAssetsHoldToTheEnd) {
    const std::string replay = Read(dir / "demo.replay");
    // The leading line break ties each search to the start of a line in the replay.
    EXPECT_NE(replay.find("\noutcome 1 swallowed "), std::string::npos) << "the level left is kept";
    EXPECT_NE(replay.find("\nstates 1:"), std::string::npos) << "the states from the first frame on";
    EXPECT_NE(replay.find("\nasset scenes/Level1.json "), std::string::npos);
    EXPECT_EQ(replay.find("\nasset scenes/Level20.json "), std::string::npos) << "a level checked but not played is not used";
    std::string out;
    // The folder differs from the recorded one but its files are the same, so moving the assets
    // elsewhere does not matter.
    EXPECT_EQ(Hole("--assets " + Path("changed") + " --replay-check " + Path("demo.replay"), &out), 0) << out;
    EXPECT_NE(out.find("demo.replay: the outcome holds (1 level; "), std::string::npos) << out;
    EXPECT_NE(out.find("; the states agree to the end"), std::string::npos) << out;
}

// A change to a file the run did not use refuses neither a strict replay nor the check.
TEST_F(ReplayCheckRun, AChangeToAFileTheRunDidNotUsePasses) {
    // A line break at the end changes the file's bytes but not the JSON in it.
    std::ofstream(dir / "changed" / "scenes" / "Level20.json", std::ios::app) << "\n";
    std::string out;
    EXPECT_EQ(Hole("--assets " + Path("changed") + " --replay " + Path("demo.replay") + " --replay-strict --trace /dev/null", &out), 0) << out;
    EXPECT_EQ(out, "");
    EXPECT_EQ(Hole("--assets " + Path("changed") + " --replay-check " + Path("demo.replay"), &out), 0) << out;
    EXPECT_NE(out.find("the outcome holds"), std::string::npos) << out;
}

// A spawner a metre off: the strict replay names the file, the check the level, the figure and the frame.
TEST_F(ReplayCheckRun, ASpawnerMovedAMetreFailsTheCheck) {
    ASSERT_NE(MoveFirstSpawner(1.f), "");
    std::string out;
    // The strict replay refuses the changed scene with 2, while the check below plays it anyway
    // and answers 1 for the outcome it finds.
    EXPECT_EQ(Hole("--assets " + Path("changed") + " --replay " + Path("demo.replay") + " --replay-strict", &out), 2) << out;
    EXPECT_NE(out.find("recorded with other assets (1 of the "), std::string::npos) << out;
    EXPECT_NE(out.find(" files it read differ: scenes/Level1.json)"), std::string::npos) << out;
    EXPECT_EQ(Hole("--assets " + Path("changed") + " --replay-check " + Path("demo.replay"), &out), 1) << out;
    EXPECT_NE(out.find("demo.replay: level 1: "), std::string::npos) << out;
    EXPECT_NE(out.find(", recorded "), std::string::npos) << out;
    EXPECT_NE(out.find("; the run first diverged at frame "), std::string::npos) << out;
}

// Without the lines it cannot check, an older replay plays and the check says what is missing.
TEST_F(ReplayCheckRun, AReplayWithoutOutcomeStatesOrFilesStillPlays) {
    std::istringstream in(Read(dir / "demo.replay"));
    std::ofstream older(dir / "older.replay");
    bool input = false;
    for (std::string line; std::getline(in, line);) {
        // Once 'input' is reached the flag stays set, so the script lines after it are copied
        // untouched, whatever word they begin with.
        input = input || line == "input";
        if (input || (line.rfind("outcome ", 0) != 0 && line.rfind("states ", 0) != 0 && line.rfind("asset ", 0) != 0)) older << line << '\n';
    }
    // Closed by hand, as the game reads the file while this stream is still in scope.
    older.close();
    std::string out;
    EXPECT_EQ(Hole("--assets " + Path("changed") + " --replay " + Path("older.replay") + " --trace /dev/null", &out), 0) << out;
    EXPECT_NE(out.find("it names no files it read, so any change in the assets folder counts"), std::string::npos) << out;
    EXPECT_EQ(Hole("--assets " + Path("changed") + " --replay-check " + Path("older.replay"), &out), 1) << out;
    EXPECT_NE(out.find("older.replay: the recording keeps no outcome"), std::string::npos) << out;
}

}  // namespace
