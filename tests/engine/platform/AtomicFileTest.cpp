#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// One folder on a disk that keeps what was synced and may lose the rest when the power
// goes: a file's contents reach the disk when the file is synced, its names (made,
// renamed, removed) when the folder is. Every step is written down; the power goes after
// `stepsBeforeCrash` steps, and none after that happens.
class SimulatedDisk final : public engine::FileSystem {
public:
    using Names = std::map<std::string, int>;  // name -> file
    struct Contents {
        std::string cached, onDisk;
    };
    // What the folder holds after the crash: `sure` keeps only what was synced, `names`
    // had every change of the folder reach the disk but no unsynced contents.
    enum class Loss { Sure, NamesAhead };

    SimulatedDisk(const std::string& name, const std::string& text) {
        names[name] = syncedNames[name] = 0;
        files.push_back({text, text});
    }
    bool Write(const fs::path& file, const std::string& text) override {
        if (!Step("write " + Name(file))) return false;
        names[Name(file)] = static_cast<int>(files.size());
        files.push_back({text, std::string()});
        return true;
    }
    bool SyncFile(const fs::path& file) override {
        if (!Step("sync " + Name(file))) return false;
        auto& contents = files[static_cast<std::size_t>(names.at(Name(file)))];
        contents.onDisk = contents.cached;
        return true;
    }
    bool SyncFolder(const fs::path&) override {
        if (!Step("sync folder")) return false;
        syncedNames = names;
        return true;
    }
    bool Rename(const fs::path& from, const fs::path& to) override {
        if (!Step("rename " + Name(from) + " " + Name(to))) return false;
        const auto it = names.find(Name(from));
        if (it == names.end()) return false;
        names[Name(to)] = it->second;
        names.erase(it);
        return true;
    }
    void Remove(const fs::path& file) override {
        if (Step("remove " + Name(file))) names.erase(Name(file));
    }

    /// The files of the folder, name by name, as they read after the power came back.
    std::map<std::string, std::string> AfterCrash(Loss loss) const {
        std::map<std::string, std::string> left;
        for (const auto& [name, file] : loss == Loss::Sure ? syncedNames : names) left[name] = files[static_cast<std::size_t>(file)].onDisk;
        return left;
    }

    std::vector<std::string> steps;
    std::optional<std::size_t> stepsBeforeCrash;
    std::optional<std::string> failing;  // the step that fails (the power stays on)

private:
    static std::string Name(const fs::path& file) { return file.filename().string(); }
    bool Step(const std::string& step) {
        if (stepsBeforeCrash && steps.size() >= *stepsBeforeCrash) return false;
        steps.push_back(step);
        return step != failing;
    }

    Names names, syncedNames;
    std::vector<Contents> files;
};

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder = fs::path(testing::TempDir()) / ("hole-atomic-" + std::to_string(getpid())); }
    void TearDown() override {
        engine::FileSystem::Use(nullptr);
        fs::remove_all(folder);
    }
    // Saves `coins` through `disk` into `folder`/settings.json; whether the save said it was done.
    bool Save(SimulatedDisk& disk, int coins) {
        engine::FileSystem::Use(&disk);
        engine::KeyValueStore store(folder / "settings.json");
        store.SetInt("coins", coins);
        bool saved = true;
        try {
            store.Save();
        } catch (const std::runtime_error&) {
            saved = false;
        }
        engine::FileSystem::Use(nullptr);
        return saved;
    }
    // What a store opened on `files` reads as coins, and whether it said anything was wrong.
    std::pair<int, bool> Read(const std::map<std::string, std::string>& files) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, text] : files) std::ofstream(folder / name, std::ios::binary) << text;
        bool complained = false;
        auto subscription = engine::Log::Lines().Subscribe([&](const engine::LogLine& line) { complained = complained || line.isError; });
        const engine::KeyValueStore store(folder / "settings.json");
        subscription.Dispose();
        return {store.GetInt("coins", -1), complained};
    }
    static std::string Saved(int coins) { return "{\"values\": {\"coins\": {\"int\": " + std::to_string(coins) + "}}}"; }

    fs::path folder;
};

TEST_F(AtomicFileTest, TheContentsAndTheFolderReachTheDiskBeforeAndAfterTheRename) {
    SimulatedDisk disk("settings.json", Saved(1));
    ASSERT_TRUE(Save(disk, 2));
    EXPECT_EQ(disk.steps, (std::vector<std::string>{"write settings.json.tmp", "sync settings.json.tmp", "sync folder", "rename settings.json.tmp settings.json", "sync folder"}));
}

// The power goes after each step of a save in turn: the store then reads as the old save or
// the new one, whole, never empty or broken, and as the new one once the save said it was done.
TEST_F(AtomicFileTest, APowerLossBetweenAnyTwoStepsLeavesTheOldSaveOrTheNewOne) {
    const std::size_t steps = 5;
    for (std::size_t crash = 0; crash <= steps; ++crash) {
        for (const auto loss : {SimulatedDisk::Loss::Sure, SimulatedDisk::Loss::NamesAhead}) {
            SCOPED_TRACE(testing::Message() << "the power goes after " << crash << " steps"
                                            << (loss == SimulatedDisk::Loss::Sure ? "" : ", the folder's changes on the disk"));
            SimulatedDisk disk("settings.json", Saved(1));
            disk.stepsBeforeCrash = crash;
            const bool saved = Save(disk, 2);
            const auto [coins, complained] = Read(disk.AfterCrash(loss));
            EXPECT_FALSE(complained) << "the store read after the crash is broken";
            EXPECT_TRUE(coins == 1 || coins == 2) << coins;
            if (saved) {
                EXPECT_EQ(coins, 2) << "the save said it was done, and is lost";
            }
        }
    }
}

TEST_F(AtomicFileTest, AStepThatFailsLeavesTheOldSaveAndNoTemporaryFileAndSaysSo) {
    for (const std::string step : {"write settings.json.tmp", "sync settings.json.tmp", "sync folder", "rename settings.json.tmp settings.json"}) {
        SCOPED_TRACE(step);
        SimulatedDisk disk("settings.json", Saved(1));
        disk.failing = step;
        EXPECT_FALSE(Save(disk, 2)) << "a failed save reported as done";
        const auto files = disk.AfterCrash(SimulatedDisk::Loss::NamesAhead);
        EXPECT_EQ(files.count("settings.json.tmp"), 0u);
        EXPECT_EQ(Read(files).first, 1);
    }
}

}  // namespace
