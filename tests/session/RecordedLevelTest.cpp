#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A whole level played in the window and recorded (data/Level1Won.replay, its outcome recorded
// again on today's content by scripts/record-replays; the ctest test replay_check.Level1Won
// checks that outcome): replayed
// headless with today's game and assets it must still win its level and go on to the
// next. A change of the level's data that breaks the recorded way through fails here.
TEST(RecordedLevel, TheRecordedWayThroughLevelOneStillWinsIt) {
    const fs::path trace = fs::temp_directory_path() / ("hole-recorded-" + std::to_string(::getpid()) + ".jsonl");
    const std::string command = "'" HOLE_EXE "' --headless --replay '" HOLE_SOURCE_DIR "/tests/session/data/Level1Won.replay' --trace '" +
                                trace.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    fs::remove(trace);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::vector<std::string> states;
    for (const auto& line : lines)
        if (line.value("type", "") == "AfterGameStateChanged") states.push_back(line["NewState"]);
    const auto won = std::find(states.begin(), states.end(), "Success");
    ASSERT_NE(won, states.end()) << "the recorded run no longer wins level 1";
    EXPECT_NE(std::find(won, states.end(), "LoadingLevel"), states.end()) << "the next level is not asked for";
}

}  // namespace
