/*
 * Checks how a level's record is written as CSV: the last four fields of its row, for set and
 * unset values, and the header's columns that go with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "session/LevelSummary.h"

namespace {

using session::LevelSummary;
using session::LevelRecord;

// The last four fields of a CSV row: the goal's one star, the time to the hole's maximum
// level, the kinds left and where the items left lay.
std::string Tail(const LevelRecord& record) {
    const std::string row = LevelSummary::CsvRow(record);
    std::size_t at = row.size();
    // Searching from at - 1 steps past the comma found last; after four rounds it stands on the
    // one before the goal field.
    for (int commas = 0; commas < 4; ++commas) at = row.rfind(',', at - 1);
    return row.substr(at + 1);
}

TEST(LevelSummary, RowEndsWithTheGoalTheTimeToTheMaximumLevelAndWhatWasLeft) {
    struct Case {
        const char* name;
        float oneStar;
        double maxLevelSeconds;
        std::set<std::string> kindsLeft;
        std::vector<std::pair<float, float>> leftAt;
        const char* tail;
    };
    // A value of -1 leaves its field empty, while 0 is a real time and prints as 0.00. Numbers are
    // rounded: 14.256 to 14.26, -2.26 to -2.3.
    const Case cases[] = {
        {"no goal, never at the maximum, everything swallowed", -1, -1, {}, {}, ",,,"},
        {"the maximum at the very start", 0.5f, 0, {"Melon"}, {{-3.04f, 7.5f}}, "0.500,0.00,Melon,-3.0:7.5"},
        {"kinds in name order, places as they came", 12, 14.256, {"Pumpkin", "Crate"}, {{2, 0}, {-1, -2.26f}},
         "12.000,14.26,Crate Pumpkin,2.0:0.0 -1.0:-2.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecord record;
        record.oneStar = c.oneStar;
        record.maxLevelSeconds = c.maxLevelSeconds;
        record.kindsLeft = c.kindsLeft;
        record.leftAt = c.leftAt;
        EXPECT_EQ(Tail(record), c.tail);
    }
    const std::string header = LevelSummary::CsvHeader();
    // Begins one column earlier than the rows' tail, so it also pins what the four fields follow.
    EXPECT_EQ(header.substr(header.rfind("result")), "result,one_star,max_level_seconds,kinds_left,left_at");
}

}  // namespace
