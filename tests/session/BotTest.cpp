#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HoleProcess.h"

namespace {

using testing_support::RunHole;

// The CSV rows of a bot's run, split into fields, without the header.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    std::string line;
    // Drops the header line. If there is no output at all, both reads fail and the result is
    // empty, which the callers catch by checking the number of rows.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) fields.push_back(cell);
        // An empty field between commas is kept, which the checks for no purchases rely on: "3,,7"
        // gives "3", "" and "7".
        rows.push_back(fields);
    }
    return rows;
}

// Columns of the report (see LevelSummary::CsvHeader).
constexpr int Swallowed = 4, Money = 11, Purchases = 12, SpeedLevel = 13, SizeLevel = 14, TimeLevel = 15;
constexpr int SwallowedWorth = 20, Landed = 21, LandedWorth = 22;

TEST(Bot, PlaysThreeLevelsAndSpendsByItsPolicy) {
    // Writing the report to /dev/stdout puts it in run.out without a temporary file.
    const auto run = RunHole("--headless --bot balanced --levels 3 --report /dev/stdout");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = Rows(run.out);
    ASSERT_EQ(rows.size(), 3u) << run.out;
    for (const auto& row : rows) EXPECT_GT(std::stoi(row[Swallowed]), 0) << "every level is won";
    // Balanced buys each upgrade in turn once it can afford them.
    EXPECT_NE(rows[1][Purchases], "");
    // By the third row each of the three upgrades must have been bought at least once.
    EXPECT_GE(std::stoi(rows[2][SpeedLevel]), 1);
    EXPECT_GE(std::stoi(rows[2][SizeLevel]), 1);
    EXPECT_GE(std::stoi(rows[2][TimeLevel]), 1);
}

// The pour keeps what it throws: over the shipped levels, the careful bot's trucks take
// at least 95 % of what it swallowed, counted in items and in worth.
TEST(Bot, TheCarefulBotLandsNearlyEverythingItSwallowsInTrucks) {
    const auto run = RunHole("--headless --bot balanced --bot-skill careful --levels 5 --report /dev/stdout");
    ASSERT_EQ(run.status, 0) << run.err;
    int swallowed = 0, landed = 0, swallowedWorth = 0, landedWorth = 0;
    for (const auto& row : Rows(run.out)) {
        ASSERT_GT(row.size(), static_cast<std::size_t>(LandedWorth)) << run.out;
        swallowed += std::stoi(row[Swallowed]);
        landed += std::stoi(row[Landed]);
        swallowedWorth += std::stoi(row[SwallowedWorth]);
        landedWorth += std::stoi(row[LandedWorth]);
    }
    ASSERT_GT(swallowed, 0);
    EXPECT_GE(landed * 100, swallowed * 95) << landed << " of " << swallowed << " items";
    EXPECT_GE(landedWorth * 100, swallowedWorth * 95) << landedWorth << " of " << swallowedWorth << " worth";
}

TEST(Bot, PolicyDecidesWhatIsBought) {
    const auto none = Rows(RunHole("--headless --bot none --levels 2 --report /dev/stdout").out);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1][Purchases], "");
    EXPECT_GT(std::stoi(none[1][Money]), std::stoi(none[0][Money])) << "money only grows when nothing is bought";

    const auto speed = Rows(RunHole("--headless --bot speed --levels 2 --report /dev/stdout").out);
    ASSERT_EQ(speed.size(), 2u);
    EXPECT_GE(std::stoi(speed[1][SpeedLevel]), 1);
    // The policy must leave the other upgrades alone, so their levels are exact while speed has
    // just a lower bound.
    EXPECT_EQ(speed[1][SizeLevel], "0");
    EXPECT_EQ(speed[1][TimeLevel], "0");
}

// --summary's lines: each level by the number and the name the player sees, money paid and
// spent apart, each total the last one plus what was paid less what was spent, across a run
// that goes on from kept progress too.
TEST(Bot, SummaryNamesLevelsAsShownAndKeepsPaidApartFromSpent) {
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() / ("hole-summary-" + std::to_string(::getpid()));
    fs::remove_all(profile);
    const std::string bot = "--headless --bot balanced --summary --profile " + profile.string() + " --levels ";
    const auto first = RunHole(bot + "6");
    const auto then = RunHole(bot + "1");
    fs::remove_all(profile);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(then.status, 0) << then.err;

    const std::regex line(R"(level (\d+) \(([^)]+)\): .*, paid (\d+), spent (\d+) \(total (\d+)\).*)");
    const std::vector<std::string> titles = {"Orchard", "Apple Rows", "Plum Hill", "Crate Yard", "Orchard Picnic", "Big Orchard",
                                             "Harvest Rush"};
    std::istringstream lines(first.out + then.out);
    std::string text;
    int number = 0, total = 0, spent = 0;
    while (std::getline(lines, text)) {
        SCOPED_TRACE(text);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line));
        ASSERT_LT(number, int(titles.size()));
        EXPECT_EQ(std::stoi(m[1]), number + 1) << "each won level is the next number";
        EXPECT_EQ(m[2], titles[number]) << "the level's name on screen";
        EXPECT_EQ(std::stoi(m[5]), total + std::stoi(m[3]) - std::stoi(m[4]));
        total = std::stoi(m[5]);
        spent += std::stoi(m[4]);
        ++number;
    }
    EXPECT_EQ(number, 7);
    EXPECT_GT(spent, 0) << "the balanced bot buys upgrades";
}

TEST(Bot, SameSeedPlaysTheSameAndAnotherSeedOtherwise) {
    // Ends in the seed option so that the runs differ in the number appended and in nothing else.
    const std::string bot = "--headless --bot cheapest --bot-skill careless --levels 1 --trace - --seed ";
    const auto first = RunHole(bot + "7");
    const auto again = RunHole(bot + "7");
    const auto other = RunHole(bot + "8");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    // Guards the comparison above, which would also pass if the seed had no effect.
    EXPECT_NE(first.out, other.out);
    // The bot's hands show in the trace as a script's would.
    for (const char* kind : {"\"kind\":\"click\"", "\"kind\":\"joystick\"", "\"kind\":\"finger\""})
        EXPECT_NE(first.out.find(kind), std::string::npos) << kind;
}

TEST(Bot, BadBotOptionsAreRefused) {
    struct Case {
        std::string arguments;
        std::string expected;
    };
    // In several rows another option directly follows --bot, so its policy may be left out and the
    // complaint must be about the later option.
    const std::vector<Case> cases = {
        {"--headless --bot greedy", "--bot expects a policy (none, cheapest, speed, size, time, balanced), got \"greedy\""},
        {"--headless --bot --bot-skill perfect", "--bot-skill expects careful, average, careless, got \"perfect\""},
        {"--headless --bot --levels 0", "--levels expects a whole number from 1 to 1000000"},
        {"--headless --bot --levels 1.5", "--levels expects a whole number from 1 to 1000000"},
        {"--headless --bot --script x.script", "--bot and --script both give the input: choose one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = RunHole(c.arguments);
        EXPECT_EQ(run.status, 2);
        // Looks for the message anywhere in the error output, so other text may surround it.
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
}

}  // namespace

namespace {

constexpr int Level = 1, Scene = 2, Failed = 21;

// The level sequence in full: the bot's levels won are the thirty scenes of the build list
// in order, each once, and then the first again; a failed level is played again where it is.
TEST(Bot, ThirtyLevelsWonPlayThirtyDifferentScenesAndThenComeRound) {
    const auto run = RunHole("--headless --bot balanced --bot-skill careful --levels 36 --report /dev/stdout");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = Rows(run.out);
    ASSERT_EQ(rows.size(), 36u);
    std::vector<std::string> won;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_GT(rows[i].size(), static_cast<std::size_t>(Failed)) << run.out;
        if (rows[i][Failed] == "1") {
            ASSERT_LT(i + 1, rows.size());
            EXPECT_EQ(rows[i + 1][Level], rows[i][Level]) << "a failed level comes again";
            continue;
        }
        won.push_back(rows[i][Scene]);
    }
    ASSERT_GE(won.size(), 31u) << "the careful bot wins nearly every level";
    for (int i = 0; i < 30; ++i) EXPECT_EQ(won[static_cast<std::size_t>(i)], "Level" + std::to_string(i + 1));
    EXPECT_EQ(won[30], "Level1") << "after the last level the sequence comes round";
}

}  // namespace

namespace {

// Level 21 starts the hole among hay bales it cannot take yet, the obstacles along its way:
// a bot that sat under a bale or pushed into a haystack went seconds without a swallow.
// This one gives such a spot up and goes elsewhere, whatever its seed.
TEST(Bot, NeverGoesLongWithoutASwallowWhereItemsItCanTakeAreLeft) {
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() / ("hole-unstick-" + std::to_string(::getpid()));
    fs::create_directories(profile);
    std::ofstream(profile / "settings.json") << R"({"values": {"LevelIndex": {"int": 21}}})";
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const auto run = RunHole("--headless --bot none --bot-skill careful --levels 1 --trace - --profile " + profile.string() +
                                 " --seed " + seed);
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        double start = -1, last = -1, longest = 0;
        int swallowed = 0;
        for (std::string line; std::getline(lines, line);) {
            const auto record = nlohmann::json::parse(line);
            const std::string kind = record["kind"];
            const double t = record["t"];
            if (kind == "phase" && record["phase"] == "Collect") start = last = t;
            if (start < 0) continue;
            if (kind == "event" && record["type"] == "ItemSwallowedEvent") {
                longest = std::max(longest, t - last);
                last = t;
                ++swallowed;
            }
            if (kind == "phase" && record["phase"] == "CollectEnded") {
                longest = std::max(longest, t - last);
                break;
            }
        }
        EXPECT_GT(swallowed, 30);
        EXPECT_LT(longest, 4.0) << "seconds without a swallow";
    }
    fs::remove_all(profile);
}

}  // namespace
