#include <gtest/gtest.h>

#include <string>

#include "session/LevelSummary.h"

namespace {

using session::LevelSummary;
using session::LevelRecord;

// The last three fields of a CSV row: the goal's one star, the time to the hole's maximum
// level and the kinds left.
std::string Tail(const LevelRecord& record) {
    const std::string row = LevelSummary::CsvRow(record);
    std::size_t at = row.size();
    for (int commas = 0; commas < 3; ++commas) at = row.rfind(',', at - 1);
    return row.substr(at + 1);
}

TEST(LevelSummary, RowEndsWithTheGoalTheTimeToTheMaximumLevelAndTheKindsLeft) {
    struct Case {
        const char* name;
        float oneStar;
        double maxLevelSeconds;
        std::set<std::string> kindsLeft;
        const char* tail;
    };
    const Case cases[] = {
        {"no goal, never at the maximum, every kind swallowed", -1, -1, {}, ",,"},
        {"the maximum at the very start", 0.5f, 0, {"Melon"}, "0.500,0.00,Melon"},
        {"kinds in name order", 12, 14.256, {"Pumpkin", "Crate"}, "12.000,14.26,Crate Pumpkin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecord record;
        record.oneStar = c.oneStar;
        record.maxLevelSeconds = c.maxLevelSeconds;
        record.kindsLeft = c.kindsLeft;
        EXPECT_EQ(Tail(record), c.tail);
    }
    const std::string header = LevelSummary::CsvHeader();
    EXPECT_EQ(header.substr(header.rfind("result")), "result,one_star,max_level_seconds,kinds_left");
}

}  // namespace
