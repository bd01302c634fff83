/*
 * Drives the `hole` executable as a child process and checks which parts of the player's progress
 * carry over from one run to the next. A test lays out scripts and, where it needs one, a
 * hand-written settings.json in a scratch folder, then calls Hole, which reads the trace and the
 * error output back into a Run. The runs of a test share state through that folder on disk, so
 * their order matters. A run's "progress" record tells what it started from, so what one run saved
 * is checked by starting another.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/FileLock.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs of the real `hole` that keep (or do not keep) the player's progress, seen through
// the trace: the "progress" record a run starts from and the labels the player reads.
class KeptProgressTest : public ::testing::Test {
protected:
    // Holds one finished run, read into memory before the next run can write the same trace and
    // error files.
    struct Run {
        // The raw result of std::system: 0 means a clean exit, but another value is a wait status
        // and not the exit code itself.
        int status = -1;
        std::vector<json> trace;
        std::string errors;

        // Returns the first match, which is the state before the script acts. Without such a
        // record the result is a JSON null, whose fields equal no number, so a comparison fails
        // instead of passing by chance.
        json Progress() const {
            for (const auto& line : trace)
                if (line["kind"] == "progress") return line;
            return nullptr;
        }
        /// The last text of the label whose path holds `name`.
        std::string Label(const std::string& name) const {
            // Each match overwrites the one before, so the latest text wins; no match leaves an
            // empty string. The name is matched anywhere in the path, so pass enough of it to
            // single out one label, as in "HoleSpeedUpgradeButton/Level".
            std::string text;
            for (const auto& line : trace)
                if (line["kind"] == "label" && line["name"].get<std::string>().find(name) != std::string::npos) text = line["text"];
            return text;
        }
        /// The money at the end of the run; -1 when it never changed.
        int Money() const {
            int money = -1;
            for (const auto& line : trace)
                if (line["kind"] == "money") money = line["money"];
            return money;
        }
        int Count(const std::string& type) const {
            // Records without a "type" count as an empty type here, so they need no check of their
            // own.
            return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const json& line) { return line.value("type", "") == type; }));
        }
        // Counts line ends, so a last line without one is not counted.
        int ErrorLines() const { return static_cast<int>(std::count(errors.begin(), errors.end(), '\n')); }
    };

    // The process id keeps test processes that run side by side out of each other's folders. Tests
    // within one process reuse the same path, so it is emptied before use.
    KeptProgressTest() : dir(fs::temp_directory_path() / ("hole-kept-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
        // Level 1 as the demo plays it, then the speed and size upgrades in level 2's menu.
        std::ifstream demo(HOLE_SOURCE_DIR "/scripts/demo.script");
        std::ofstream out(dir / "play.script");
        // Copies the demo up to and including second 60. A line "at 60.0 …" stays and "at 61 …"
        // goes, while a line that does not read as a word and a number, such as a blank one, is
        // kept as it is.
        for (std::string line; std::getline(demo, line);) {
            std::istringstream words(line);
            std::string at;
            double time = 0;
            if (!(words >> at >> time) || time <= 60.0) out << line << '\n';
        }
        // These times lie after the cut at 60, so they follow all the timed lines kept from the
        // demo.
        out << "at 62.0 click HoleSpeedUpgradeButton\nat 62.5 click HoleSizeUpgradeButton\nat 63.0 quit\n";
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // run reads it. The tests write their own files the same way.
        std::ofstream(dir / "look.script") << "at 0.5 quit\n";
    }
    ~KeptProgressTest() override { fs::remove_all(dir); }

    /// Runs hole headless with `options` and the user's folders inside the test's own.
    Run Hole(const std::string& options, const std::string& script = "look") const {
        const fs::path trace = dir / "trace.jsonl", errors = dir / "errors.txt";
        // HOME and XDG_DATA_HOME are set for the child alone, which keeps the real user's folders
        // out of the test. `options` goes in unquoted so that it can hold several arguments; a
        // path inside it must bring its own quotes, as Profile does.
        const std::string command = "HOME='" + (dir / "home").string() + "' XDG_DATA_HOME='" + (dir / "home/data").string() + "' '" HOLE_EXE +
                                    "' --headless --trace-labels --script '" + (dir / (script + ".script")).string() + "' --trace '" +
                                    trace.string() + "' " + options + " 2>'" + errors.string() + "'";
        Run run;
        run.status = std::system(command.c_str());
        std::ifstream in(trace);
        // A line that is not valid JSON makes parse throw, which fails the test.
        for (std::string line; std::getline(in, line);) run.trace.push_back(json::parse(line));
        std::ifstream err(errors);
        run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        return run;
    }
    // The same folder for all runs of a test, so a later run picks up what an earlier one left.
    // The constructor does not create it; tests that plant a store do.
    std::string Profile() const { return "--profile '" + (dir / "profile").string() + "'"; }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(KeptProgressTest, AKeptGameStartsAgainWhereItWasLeftFieldByField) {
    const Run played = Hole(Profile(), "play");
    ASSERT_EQ(played.status, 0) << played.errors;
    ASSERT_EQ(played.Count("UpgradedEvent"), 2) << "the script should win level 1 and buy two upgrades";
    const int money = played.Money();
    // Rules out the -1 that Money gives when the trace has no money record.
    ASSERT_GE(money, 0);

    const Run again = Hole(Profile());
    ASSERT_EQ(again.status, 0) << again.errors;
    const json progress = again.Progress();
    // The last money of the first run must be the starting money of the second.
    EXPECT_EQ(progress["Money"], money);
    EXPECT_EQ(progress["LevelIndex"], 2);
    EXPECT_EQ(progress["LevelsPlayed"], 1);
    EXPECT_GT(progress["HoleSpeedLevel"].get<float>(), 0.f);
    EXPECT_GT(progress["HoleSizeLevel"].get<float>(), 0.f);
    EXPECT_EQ(progress["CollectPhaseTimeLevel"].get<float>(), 0.f);
    EXPECT_EQ(progress["Stars"], json::array({3})) << "level 1's stars, as the demo earns them";
    // What the player sees: the level, the money and the upgrades as they were left.
    EXPECT_EQ(again.Label("LevelTitle"), "LEVEL 2");
    EXPECT_EQ(again.Label("MoneyHud"), std::to_string(money));
    EXPECT_EQ(again.Label("HoleSpeedUpgradeButton/Level"), played.Label("HoleSpeedUpgradeButton/Level"));
    EXPECT_EQ(again.Label("HoleSizeUpgradeButton/Level"), "1");
    EXPECT_EQ(again.Label("CollectTimeUpgradeButton/Level"), "0");
    EXPECT_EQ(again.errors, "");
}

TEST_F(KeptProgressTest, TheLevelsPlayedTheHintsSeenAndTheSoundAreKeptToo) {
    fs::create_directories(dir / "profile");
    // Each value is wrapped in its type's name. The stars are stored as one string, "3,0,2", and
    // come back in the trace as an array of numbers.
    std::ofstream(dir / "profile/settings.json") << R"({"values": {"Money": {"int": 100}, "LevelsPlayed": {"int": 3},
        "HintsSeen": {"string": "DragToMove"}, "Volume": {"float": 0.3}, "Muted": {"int": 1},
        "Stars": {"string": "3,0,2"}}})";
    // The purchase changes the money, so the next run can tell a save from the planted file: 25 if
    // this run saved, 100 if it did not.
    std::ofstream(dir / "buy.script") << "at 0.5 click HoleSpeedUpgradeButton\nat 1 quit\n";
    const Run run = Hole(Profile(), "buy");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.Label("LevelTitle"), "LEVEL 4") << "the level label counts the levels played";
    const json kept = Hole(Profile()).Progress();
    EXPECT_EQ(kept["Money"], 100 - 75) << "less the first speed upgrade's price";
    EXPECT_EQ(kept["LevelsPlayed"], 3);
    EXPECT_EQ(kept["HintsSeen"], json::array({"DragToMove"}));
    EXPECT_FLOAT_EQ(kept["Volume"].get<float>(), 0.3f);
    EXPECT_EQ(kept["Muted"], 1);
    EXPECT_EQ(kept["Stars"], json::array({3, 0, 2}));
}

TEST_F(KeptProgressTest, LevelsPlayedPastWhatTheGameCountsAreDroppedWithOneLine) {
    fs::create_directories(dir / "profile");
    // The level label shows one more than the levels played: the largest int would wrap.
    std::ofstream(dir / "profile/settings.json") << R"({"values": {"Money": {"int": 100}, "LevelsPlayed": {"int": 2147483647}}})";
    std::ofstream(dir / "buy.script") << "at 0.5 click HoleSpeedUpgradeButton\nat 1 quit\n";
    const Run run = Hole(Profile(), "buy");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "hole: saved progress: LevelsPlayed 2147483647 lies outside 0 … 999999999; it is dropped\n");
    // The dropped count falls back to 0, and the label shows one more.
    EXPECT_EQ(run.Label("LevelTitle"), "LEVEL 1");
    const json kept = Hole(Profile()).Progress();
    EXPECT_EQ(kept["LevelsPlayed"], 0) << "saved back as the game used it";
    EXPECT_EQ(kept["Money"], 100 - 75) << "less the first speed upgrade's price";
}

TEST_F(KeptProgressTest, WithoutTheOptionsNothingIsReadOrWritten) {
    // A store in the user's data folder that a run without the options must not read.
    fs::create_directories(dir / "home/data/hole");
    std::ofstream(dir / "home/data/hole/settings.json") << R"({"values": {"Money": {"int": 500}, "LevelIndex": {"int": 3}}})";
    // Taken before the run, so that any rewrite of the store shows up as a difference.
    const std::string before = Read(dir / "home/data/hole/settings.json");
    const Run run = Hole("", "play");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.Progress()["Money"], 0);
    EXPECT_EQ(run.Progress()["LevelIndex"], 1);
    EXPECT_EQ(Read(dir / "home/data/hole/settings.json"), before);
    int files = 0;
    // Adds 1 for a regular file and 0 for a folder. The one file expected is the planted store;
    // the scripts, the trace and the error output lie beside "home" and are not counted.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "home")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "nothing else is written in the user's folders";
}

TEST_F(KeptProgressTest, ContinueKeepsTheProgressInTheUsersDataFolder) {
    const Run played = Hole("--continue", "play");
    ASSERT_EQ(played.status, 0);
    EXPECT_TRUE(fs::exists(dir / "home/data/hole/settings.json"));
    EXPECT_EQ(Hole("--continue").Progress()["Money"], played.Money());
    // The store from the first run is still there, so a start from 0 shows that it was not read.
    EXPECT_EQ(Hole("").Progress()["Money"], 0) << "without --continue the game starts fresh";
}

TEST_F(KeptProgressTest, NewGameClearsTheKeptProgressForGood) {
    ASSERT_EQ(Hole(Profile(), "play").status, 0);
    const Run fresh = Hole(Profile() + " --new-game");
    EXPECT_EQ(fresh.Progress()["Money"], 0);
    EXPECT_EQ(fresh.Progress()["LevelIndex"], 1);
    EXPECT_EQ(fresh.Label("LevelTitle"), "LEVEL 1");
    // A third run, without --new-game, shows that the clearing reached the disk; a store left
    // alone would give 1 here.
    EXPECT_EQ(Hole(Profile()).Progress()["LevelsPlayed"], 0);
}

TEST_F(KeptProgressTest, TheNewGameCommandOfThePauseMenuStartsOverAndSavesIt) {
    const Run played = Hole(Profile(), "play");
    ASSERT_EQ(played.status, 0);
    std::ofstream(dir / "over.script") << "at 1 new-game\nat 2 quit\n";
    const Run over = Hole(Profile(), "over");
    ASSERT_EQ(over.status, 0) << over.errors;
    // The progress record precedes the command at second 1, so it still shows the old money, while
    // the labels below give their last text, from after the command.
    EXPECT_EQ(over.Progress()["Money"], played.Money());
    EXPECT_EQ(over.Label("LevelTitle"), "LEVEL 1");
    EXPECT_EQ(over.Label("MoneyHud"), "0");
    EXPECT_EQ(over.Label("HoleSpeedUpgradeButton/Level"), "0");
    const json kept = Hole(Profile()).Progress();
    EXPECT_EQ(kept["Money"], 0);
    EXPECT_EQ(kept["LevelIndex"], 1);
    EXPECT_EQ(kept["HoleSpeedLevel"], 0.0);
}

TEST_F(KeptProgressTest, ASecondRunOnTheSameProfileSaysSoAndKeepsNothing) {
    fs::create_directories(dir / "profile");
    std::ofstream(dir / "profile/settings.json") << R"({"values": {"Money": {"int": 100}}})";
    const std::string kept = Read(dir / "profile/settings.json");
    {
        // Another run of the game holds the profile meanwhile.
        const engine::FileLock other(dir / "profile/settings.json.lock");
        ASSERT_FALSE(other.Busy());
        // --new-game makes this the stricter case, as it would wipe the store if the lock were
        // ignored.
        const Run run = Hole(Profile() + " --new-game");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "hole: the progress in " + (dir / "profile").string() +
                                  " is in use by another run of hole; this run starts fresh and keeps nothing\n");
        EXPECT_EQ(run.Progress()["Money"], 0) << "a fresh start";
        EXPECT_EQ(Read(dir / "profile/settings.json"), kept) << "--new-game did not clear the other run's progress";
    }
    // Once the other run has ended, the profile is this run's.
    const Run run = Hole(Profile());
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.Progress()["Money"], 100);
}

TEST_F(KeptProgressTest, AnUnreadableStoreIsSetAsideWithOneLineAndTheGameStartsFresh) {
    fs::create_directories(dir / "profile");
    // JSON cut off in the middle, so the store as a whole cannot be parsed. The same bytes are
    // expected in the .corrupt file at the end.
    std::ofstream(dir / "profile/settings.json") << "{\"values\": {\"Money\": ";
    const Run run = Hole(Profile());
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.ErrorLines(), 1) << run.errors;
    EXPECT_NE(run.errors.find("settings.json"), std::string::npos) << run.errors;
    EXPECT_EQ(run.Progress()["Money"], 0);
    EXPECT_EQ(Read(dir / "profile/settings.json.corrupt"), "{\"values\": {\"Money\": ");
}

TEST_F(KeptProgressTest, AValueThatCannotBeReadIsDroppedAloneWithOneLine) {
    fs::create_directories(dir / "profile");
    // Well-formed JSON in which Money alone has the wrong type, so LevelIndex must survive.
    std::ofstream(dir / "profile/settings.json") << R"({"values": {"Money": {"string": "lots"}, "LevelIndex": {"int": 2}}})";
    const Run run = Hole(Profile());
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.ErrorLines(), 1) << run.errors;
    EXPECT_NE(run.errors.find("Money"), std::string::npos) << run.errors;
    EXPECT_EQ(run.Progress()["Money"], 0);
    EXPECT_EQ(run.Progress()["LevelIndex"], 2);
    EXPECT_EQ(run.Label("LevelName"), "Apple Rows") << "level 2 is loaded";
}

// A profile that takes no new files (here its save's temporary name is a folder that is not
// empty, so it stays) fails every save alike: the run plays on and says so once, not at every
// purchase and won level.
TEST_F(KeptProgressTest, SavesThatFailAlikeAreToldOnce) {
    fs::create_directories(dir / "profile/settings.json.tmp");
    // Creates an empty file, which is enough to make the folder non-empty.
    std::ofstream(dir / "profile/settings.json.tmp/kept");
    const Run run = Hole(Profile(), "play");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.Count("UpgradedEvent"), 2) << "the run played on through its saves";
    EXPECT_EQ(run.ErrorLines(), 1) << run.errors;
    // rfind from position 0 can match at the start alone, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(run.errors.rfind("hole: progress not saved: could not write ", 0), 0u) << run.errors;
}

}  // namespace
