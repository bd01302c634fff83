#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    KeyValueStoreTest() : dir(fs::temp_directory_path() / ("hole-store-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        file = dir / "settings.json";
    }
    ~KeyValueStoreTest() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
    {
        engine::KeyValueStore store(file);
        store.SetInt("coins", 12);
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "hole");
        store.Save();
    }
    engine::KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins", 0), 12);
    EXPECT_FLOAT_EQ(reopened.GetFloat("volume", 0), 0.5f);
    EXPECT_EQ(reopened.GetString("name", ""), "hole");
    EXPECT_EQ(reopened.GetInt("volume", -1), -1) << "a value of another kind reads as missing";
}

TEST_F(KeyValueStoreTest, ACrashDuringAWriteLeavesTheLastSavedStore) {
    {
        engine::KeyValueStore store(file);
        store.SetInt("coins", 1);
        store.Save();
    }
    // A write that died half-way leaves only its temporary file behind.
    std::ofstream(fs::path(file) += ".tmp") << "{\"values\": {\"coins\": {\"int\"";
    engine::KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins", 0), 1);
}

TEST_F(KeyValueStoreTest, AnUnreadableStoreIsReportedAndSetAside) {
    fs::create_directories(dir);
    std::ofstream(file) << "not json";
    std::vector<engine::LogLine> lines;
    auto subscription = engine::Log::Lines().Subscribe([&](const engine::LogLine& l) { lines.push_back(l); });
    engine::KeyValueStore store(file);
    subscription.Dispose();
    EXPECT_FALSE(store.HasKey("coins"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].isError);
    EXPECT_TRUE(fs::exists(fs::path(file) += ".corrupt"));
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    engine::KeyValueStore store(file);
    store.SetInt("a", 1);
    store.SetFloat("b", 2);
    store.SetString("c", "3");
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

}  // namespace
