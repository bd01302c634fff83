#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HoleProcess.h"

namespace {

using nlohmann::json;
using testing_support::RunHole;

// With the shipped levels, the careful bot clears the field of everything it can swallow
// (the rocks stay): the collect phase ends within 3 s of the last swallow, with the
// progress bar at 100 %, and the seconds left are paid as a bonus before the phase ends.
TEST(ClearedField, TheShippedLevelsEndTheCollectPhaseSoonAfterTheLastSwallow) {
    const auto run = RunHole("--headless --bot balanced --bot-skill careful --levels 2 --trace - --trace-labels");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    double lastSwallow = -1;
    std::string progress;
    int money = 0, moneyBefore = 0, bonus = -1, levelsCleared = 0;
    for (std::string line; std::getline(lines, line);) {
        const json record = json::parse(line);
        const std::string kind = record["kind"];
        if (kind == "money") {
            moneyBefore = money;
            money = record["money"];
        }
        if (kind == "label" && record["name"].get<std::string>().ends_with("ProgressText")) progress = record["text"];
        if (kind == "event" && record["type"] == "ItemSwallowedEvent") lastSwallow = record["t"];
        if (kind == "event" && record["type"] == "FieldClearedEvent") {
            bonus = record["Bonus"];
            EXPECT_GT(record["SecondsSaved"].get<double>(), 0);
            EXPECT_EQ(money - moneyBefore, bonus) << "paid just before it is told";
        }
        if (kind == "phase" && record["phase"] == "CollectEnded") {
            SCOPED_TRACE("level ending at " + std::to_string(record["t"].get<double>()));
            ASSERT_GE(bonus, 0) << "the field was cleared";
            EXPECT_LE(record["t"].get<double>() - lastSwallow, 3.0);
            EXPECT_EQ(progress, "100%");
            ++levelsCleared;
            bonus = -1;
        }
    }
    EXPECT_EQ(levelsCleared, 2);
}

}  // namespace
