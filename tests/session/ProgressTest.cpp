/*
 * Writes a player's progress through a settings store into a temporary folder, reads it back and
 * compares whole records. The store tests open a new store on the same settings.json for writing
 * and for reading, so the file is what links the two. One sample record, with values unlike the
 * fallbacks, makes a lost or reset field show up in the comparison. Further tests put the fields
 * through their text form, and kill a process in the middle of its saves.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/platform/KeyValueStore.h"
#include "framework/StoredSettingsPersistency.h"
#include "session/Progress.h"

namespace {

namespace fs = std::filesystem;
using session::Progress;
using TavixToolbox::Runtime::TavixToolboxAssembly::StoredSettingsPersistency;

class ProgressTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the folder name, so it is wiped both before and after each of them.
    ProgressTest() : dir(fs::temp_directory_path() / ("hole-progress-" + std::to_string(::getpid()))) { fs::remove_all(dir); }
    ~ProgressTest() override { fs::remove_all(dir); }

    StoredSettingsPersistency Open() const { return StoredSettingsPersistency(std::make_shared<engine::KeyValueStore>(dir / "settings.json")); }
    Progress ReadBack(std::vector<std::string>* problems = nullptr) const {
        auto store = Open();
        // 3 is the highest level index accepted: Played() sits right on it, while the case with 4
        // falls back to 1.
        return Progress::Read(store, 3, [problems](const std::string& line) {
            if (problems) problems->push_back(line);
        });
    }

    // Each value differs from what a dropped field falls back to, such as volume 0.3 against 0.8
    // and levelIndex 3 against 1. Fractions like 0.1f have no exact binary form, so digits lost on
    // the way through the file can show.
    static Progress Played() {
        Progress progress;
        progress.money = 1234;
        progress.holeSpeedLevel = 0.1f;
        progress.holeSizeLevel = 0.3f;
        progress.collectPhaseTimeLevel = 0.2f;
        progress.levelIndex = 3;
        progress.levelsPlayed = 7;
        progress.hintsSeen = {"DragToMove", "HoldToPour"};
        progress.volume = 0.3f;
        progress.muted = 1;
        progress.stars = {3, 0, 1, 2};
        return progress;
    }

    fs::path dir;
};

TEST_F(ProgressTest, EveryFieldReadsBackAfterASave) {
    {
        auto store = Open();
        // Write only fills the store; Save has to follow before another store can read the record.
        Played().Write(store);
        store.Save();
    }
    std::vector<std::string> problems;
    EXPECT_EQ(ReadBack(&problems), Played());
    EXPECT_TRUE(problems.empty());
}

// The constructor has removed the folder, so there is no file to read at all.
TEST_F(ProgressTest, AnEmptyStoreIsAFreshGame) { EXPECT_EQ(ReadBack(), Progress{}); }

TEST_F(ProgressTest, AValueThatCannotBeUsedIsDroppedAloneWithOneLine) {
    struct Case {
        const char* name;
        // Runs after Write and before Save, so one bad value replaces a good one in an otherwise
        // whole record.
        std::function<void(StoredSettingsPersistency&)> spoil;
        std::function<void(Progress&)> expected;
    };
    // Fallbacks are not all zero: levelIndex goes to 1 and volume to 0.8. A list falls as a whole:
    // in "3,4" the valid 3 goes with the 4.
    const Case cases[] = {
        {"money of another kind", [](auto& s) { s.SetString("Money", "lots"); }, [](Progress& p) { p.money = 0; }},
        {"negative money", [](auto& s) { s.SetInt("Money", -5); }, [](Progress& p) { p.money = 0; }},
        {"level beyond the last", [](auto& s) { s.SetInt("LevelIndex", 4); }, [](Progress& p) { p.levelIndex = 1; }},
        {"level 0", [](auto& s) { s.SetInt("LevelIndex", 0); }, [](Progress& p) { p.levelIndex = 1; }},
        // The game counts on from it: the largest int would overflow with the next level won.
        {"levels played past what the game counts", [](auto& s) { s.SetInt("LevelsPlayed", std::numeric_limits<int>::max()); },
         [](Progress& p) { p.levelsPlayed = 0; }},
        {"negative levels played", [](auto& s) { s.SetInt("LevelsPlayed", -1); }, [](Progress& p) { p.levelsPlayed = 0; }},
        {"upgrade level as a whole number", [](auto& s) { s.SetInt("HoleSizeLevel", 2); }, [](Progress& p) { p.holeSizeLevel = 0; }},
        {"negative upgrade level", [](auto& s) { s.SetFloat("HoleSpeedLevel", -0.1f); }, [](Progress& p) { p.holeSpeedLevel = 0; }},
        {"upgrade level beyond reason", [](auto& s) { s.SetFloat("CollectPhaseTimeLevel", 1e30f); },
         [](Progress& p) { p.collectPhaseTimeLevel = 0; }},
        {"volume above full", [](auto& s) { s.SetFloat("Volume", 1.5f); }, [](Progress& p) { p.volume = 0.8f; }},
        {"muted neither 0 nor 1", [](auto& s) { s.SetInt("Muted", 2); }, [](Progress& p) { p.muted = 0; }},
        {"hints with a bad name", [](auto& s) { s.SetString("HintsSeen", "DragToMove,,x y"); }, [](Progress& p) { p.hintsSeen.clear(); }},
        {"four stars", [](auto& s) { s.SetString("Stars", "3,4"); }, [](Progress& p) { p.stars.clear(); }},
        {"stars not digits", [](auto& s) { s.SetString("Stars", "3,,1"); }, [](Progress& p) { p.stars.clear(); }},
        {"stars with a trailing comma", [](auto& s) { s.SetString("Stars", "3,"); }, [](Progress& p) { p.stars.clear(); }},
        {"stars as a number", [](auto& s) { s.SetInt("Stars", 3); }, [](Progress& p) { p.stars.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        {
            auto store = Open();
            Played().Write(store);
            c.spoil(store);
            store.Save();
        }
        std::vector<std::string> problems;
        Progress expected = Played();
        c.expected(expected);
        EXPECT_EQ(ReadBack(&problems), expected);
        // Exactly one line: the bad value is reported, and none of its good neighbours is.
        EXPECT_EQ(problems.size(), 1u);
    }
}

TEST_F(ProgressTest, ReplayFieldsReadBackExactly) {
    Progress copy;
    // SetField answers with an empty string when it takes the value and with a message when it
    // refuses it.
    for (const auto& [name, value] : Played().Fields()) EXPECT_EQ(copy.SetField(name, value), "") << name << " " << value;
    EXPECT_EQ(copy, Played());
    EXPECT_NE(copy.SetField("Gems", "3"), "");
    EXPECT_NE(copy.SetField("Money", "3.5"), "");
    EXPECT_NE(copy.SetField("HoleSizeLevel", "inf"), "");
    EXPECT_NE(copy.SetField("Stars", "1,-1"), "");
    EXPECT_EQ(copy, Played()) << "a value refused changes nothing";
}

// A process killed at any moment of its saves leaves a store that reads, and holds one
// whole save: the last one made before it, or a later one, never a mix or nothing.
TEST_F(ProgressTest, AKillDuringASaveLosesNothingAlreadySaved) {
    {
        auto store = Open();
        Played().Write(store);
        store.Save();
    }
    // The delay grows from 300 to 8000 microseconds over the twelve attempts, so the kill lands at
    // different points of the saving.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop, so it cannot run the fixture's destructor and delete
        // the folder under the parent.
        if (child == 0) {
            // Saves whole records, each with money equal to levels played, as fast as it can.
            auto store = Open();
            for (int i = 1;; ++i) {
                Progress progress = Played();
                // The equal pair marks a whole save: attempt 2 with i = 5 writes 2005 to both.
                // Played() itself has 1234 and 7.
                progress.money = progress.levelsPlayed = 1000 * attempt + i;
                progress.Write(store);
                store.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * attempt));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that nothing writes while the parent reads.
        waitpid(child, nullptr, 0);
        std::vector<std::string> problems;
        const Progress read = ReadBack(&problems);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
        const bool first = read == Played();
        EXPECT_TRUE(first || read.money == read.levelsPlayed) << "a mix of two saves: money " << read.money << ", levels " << read.levelsPlayed;
        EXPECT_EQ(read.hintsSeen, Played().hintsSeen);
    }
}

}  // namespace
