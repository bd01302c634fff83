/*
 * Runs the built program headless on the demo script and checks the label and state lines that its
 * trace options add. Trace() does the run and returns the trace as parsed JSON, one value per
 * line; the tests then filter those lines by kind and compare texts, counts and values in file
 * order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> Trace(const std::string& options) {
    const fs::path trace = fs::temp_directory_path() / ("hole-sampled-" + std::to_string(::getpid()) + ".jsonl");
    const std::string command = "'" HOLE_EXE "' --headless --script '" HOLE_SOURCE_DIR "/scripts/demo.script' --trace '" + trace.string() +
                                "' " + options + " >/dev/null 2>&1";
    // A non-fatal check, because ASSERT_EQ cannot be used in a function that returns a value.
    // After a failed run the lines found are still returned.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::vector<json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    fs::remove(trace);
    return lines;
}

// The texts of the label whose path holds `name`, in order, each once a change.
std::vector<std::string> Texts(const std::vector<json>& trace, const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& line : trace)
        if (line["kind"] == "label" && line["name"].get<std::string>().find(name) != std::string::npos) texts.push_back(line["text"]);
    return texts;
}

TEST(TraceSampler, LabelsAreTracedWhenTheyShowAndWhenTheirTextChanges) {
    const auto trace = Trace("--trace-labels");
    EXPECT_EQ(Texts(trace, "LevelTitle"), (std::vector<std::string>{"LEVEL 1", "LEVEL 2"}));
    const auto money = Texts(trace, "MoneyHud");
    ASSERT_FALSE(money.empty());
    EXPECT_EQ(money.front(), "0");
    // Ends as the amount of the last money line; -1 remains if there is none, which no shown
    // amount should match.
    int last = -1;
    for (const auto& line : trace)
        if (line["kind"] == "money") last = line["money"];
    EXPECT_EQ(money.back(), std::to_string(last)) << "the money shown ends where the money ends";
    EXPECT_GT(money.size(), 2u);
    const auto timer = Texts(trace, "TimerLabel");
    EXPECT_GT(timer.size(), 20u) << "the countdown shows its tenths";
    // Neighbours are compared, not the whole list, so a text may come back later after another
    // one.
    for (std::size_t i = 1; i < timer.size(); ++i) EXPECT_NE(timer[i], timer[i - 1]) << "a text is traced only when it changes";
    const auto price = Texts(trace, "CollectTimeUpgradeButton/Cost");
    ASSERT_GE(price.size(), 2u) << "the price rises after the purchase";
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(price.front().rfind("<sprite=0>", 0), 0u);
    EXPECT_TRUE(Texts(Trace(""), "LevelTitle").empty()) << "labels are traced only when asked for";
}

TEST(TraceSampler, StatesComeEveryNFramesWithTheHoleTheCameraAndTheItemsLeft) {
    const auto trace = Trace("--trace-state 60");
    std::vector<json> states;
    for (const auto& line : trace)
        if (line["kind"] == "state") states.push_back(line);
    ASSERT_GT(states.size(), 30u);
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        // The first sample comes at frame 60, not 0: index 0 gives 60 and index 1 gives 120.
        EXPECT_EQ(states[i]["frame"], 60 * static_cast<int>(i + 1));
        EXPECT_EQ(states[i]["camera"].size(), 3u);
        EXPECT_TRUE(states[i].contains("itemsLeft"));
    }
    // During the collect phase the hole moves, grows and pulls wider while the items go.
    const json& early = states[1];
    // Index 25 is frame 1560, against frame 120 for the early state. The check for more than 30
    // states above keeps both indices in range; a shorter demo or a larger interval would need
    // other indices.
    const json& late = states[25];
    ASSERT_TRUE(early.contains("hole") && late.contains("hole"));
    EXPECT_NE(early["hole"], late["hole"]);
    EXPECT_GT(late["holeSize"].get<float>(), early["holeSize"].get<float>());
    EXPECT_GT(late["pullRadius"].get<float>(), early["pullRadius"].get<float>());
    EXPECT_LT(late["itemsLeft"].get<int>(), early["itemsLeft"].get<int>());
}

}  // namespace
