/*
 * Runs the game headless once on the demo script, loads the JSON lines of its trace into memory
 * and lets each test search them for the events it expects. The tests share the exit status and
 * the parsed lines, and only read them. Each search usually starts at the line an earlier one
 * found, so a test checks the order of events as well as their presence, and frame numbers give
 * the time between them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The demo script plays level 1 to the end and buys an upgrade in level 2; the trace
// must show the whole loop, and the truck cycle at its times.
class WholeLevelTest : public ::testing::Test {
protected:
    // gtest calls this once before the first test of the suite, so the whole demo is played a
    // single time. The process id in the file name keeps simultaneous runs from sharing a trace.
    static void SetUpTestSuite() {
        const fs::path trace = fs::temp_directory_path() / ("hole-demo-" + std::to_string(::getpid()) + ".jsonl");
        const std::string command = std::string(HOLE_EXE) + " --headless --script " + HOLE_SOURCE_DIR +
                                    "/scripts/demo.script --trace " + trace.string() + " >/dev/null";
        status = std::system(command.c_str());
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        fs::remove(trace);
    }

    /// The first line at or after `from` whose fields include all of `match`; -1 if none.
    static int Find(const json& match, int from = 0) {
        // Fields that `match` doesn't name are ignored, and the line at `from` itself can be the
        // result. A -1 from an earlier search must not be passed on as `from`, since the cast
        // would turn it into a huge index; hence the ASSERT_GE after a search whose result is used
        // again.
        for (int i = from; i < static_cast<int>(lines.size()); ++i) {
            bool all = true;
            for (auto it = match.begin(); it != match.end() && all; ++it)
                all = lines[static_cast<std::size_t>(i)].contains(it.key()) && lines[static_cast<std::size_t>(i)][it.key()] == it.value();
            if (all) return i;
        }
        return -1;
    }
    static int Frame(int line) { return lines[static_cast<std::size_t>(line)]["frame"].get<int>(); }

    static inline int status = -1;
    static inline std::vector<json> lines;
};

TEST_F(WholeLevelTest, CollectSwallowsLevelsUpAndEndsTheCountdown) {
    ASSERT_EQ(status, 0);
    const int play = Find({{"kind", "click"}, {"name", "PlayButton"}, {"result", "clicked"}});
    ASSERT_GE(play, 0);
    EXPECT_GE(Find({{"type", "ItemSwallowedEvent"}}, play), 0);
    EXPECT_GE(Find({{"kind", "log"}, {"text", "Level Up"}}, play), 0);
    EXPECT_GE(Find({{"kind", "phase"}, {"phase", "CollectEnded"}}, play), 0);
}

TEST_F(WholeLevelTest, PourFollowsTheTruckCycleAndWinsTheLevel) {
    ASSERT_EQ(status, 0);
    const int pour = Find({{"kind", "phase"}, {"phase", "Pour"}});
    ASSERT_GE(pour, 0);
    const int firstCamera = Find({{"type", "CameraPositionUpdatedEvent"}}, pour);
    ASSERT_GE(firstCamera, 0);
    EXPECT_EQ(Frame(firstCamera), Frame(pour) + 1) << "the first truck's camera event comes one frame later";

    // One release: request and notice at 0, the report 1 s later, the camera at 1 s + 0.5 s wait + 0.5 s move.
    const int request = Find({{"type", "NewTruckRequestedEvent"}}, firstCamera);
    ASSERT_GE(request, 0);
    // Equality with request + 1 demands that the notice is the very next trace line, with no other
    // record in between.
    EXPECT_EQ(Find({{"type", "TruckUsedEvent"}, {"Exploded", false}}, request), request + 1);
    const int report = Find({{"type", "TruckPouringFinishedEvent"}}, request);
    const int camera = Find({{"type", "CameraPositionUpdatedEvent"}}, request);
    ASSERT_GE(report, 0);
    ASSERT_GE(camera, 0);
    // The frame counts correspond to 60 frames per second: 1 s is 60 frames, and 1 s + 0.5 s + 0.5
    // s is 120.
    EXPECT_EQ(Frame(report) - Frame(request), 60);
    EXPECT_EQ(Frame(camera) - Frame(request), 120);
    EXPECT_GE(Find({{"kind", "money"}}, report), 0) << "the truck was paid";

    const int allThrown = Find({{"type", "AllItemsThrowedEvent"}}, pour);
    ASSERT_GE(allThrown, 0);
    const int success = Find({{"type", "AfterGameStateChanged"}, {"NewState", "Success"}}, allThrown);
    ASSERT_GE(success, 0);
    // The level is won 60 frames, one second, after the last item is thrown.
    EXPECT_EQ(Frame(success) - Frame(allThrown), 60);
    EXPECT_GE(Find({{"kind", "phase"}, {"phase", "PourEnded"}}, success), 0);
}

TEST_F(WholeLevelTest, NextLevelLoadsAndAnUpgradeIsBought) {
    ASSERT_EQ(status, 0);
    const int next = Find({{"kind", "click"}, {"name", "NextLevelButton"}, {"result", "clicked"}});
    ASSERT_GE(next, 0);
    // Naming the old state as well selects the menu entered from loading the next level, not one
    // reached from another state.
    const int menu = Find({{"type", "AfterGameStateChanged"}, {"NewState", "MainMenu"}, {"OldState", "LoadingLevel"}}, next);
    ASSERT_GE(menu, 0);
    const int upgraded = Find({{"type", "UpgradedEvent"}}, menu);
    ASSERT_GE(upgraded, 0);
    const int upgrade = Find({{"type", "UpgradeEvent"}, {"UpgradedAttribute", "CollectPhaseTimeLevel"}, {"LevelAfterUpgrade", 1}}, upgraded);
    ASSERT_GE(upgrade, 0);
    EXPECT_EQ(Frame(upgrade), Frame(upgraded) + 1) << "the purchase is announced one frame later";
}

}  // namespace
