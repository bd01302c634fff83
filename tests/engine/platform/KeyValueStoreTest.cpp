/*
 * Writes, damages and reopens a store on the real file system to pin down what survives a normal
 * save, an interrupted or failed save, and a file that is unreadable or holds single bad entries.
 * Tests that ask what reached the disk open a second store on the same path, since the first would
 * answer from memory. A store reads its file, and logs what is wrong with it, while it is
 * constructed. The tests of damaged files therefore subscribe to the log first, construct the
 * store, dispose of the subscription and then count the lines.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    KeyValueStoreTest() : dir(fs::temp_directory_path() / ("hole-store-" + std::to_string(::getpid()))) {
        // The process id keeps test processes that run at the same time apart, but tests within
        // one process share the path, so leftovers are removed before a test as well as after it.
        fs::remove_all(dir);
        // Only the path is set and no directory is made. The tests that save first rely on the
        // store to create it; those that write the file by hand create it themselves.
        file = dir / "settings.json";
    }
    ~KeyValueStoreTest() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
    {
        // The block ends this store's life before the next one opens, so the values read below can
        // only have come from the file.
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
    // This has to be an ASSERT: with no line logged, reading lines[0] below would be out of
    // bounds.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].isError);
    EXPECT_TRUE(fs::exists(fs::path(file) += ".corrupt"));
}

TEST_F(KeyValueStoreTest, AStoreThatNoReadCanEndWellIsSetAsideWithOneLineWhyUnread) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string why;
    };
    // These 200,000 characters stay below the 1 MiB limit, so it is the depth and not the size
    // that gets the file refused.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The column in the first message can be counted: the two braces open levels 1 and 2, the
    // first bracket stands at column 22 and opens level 3, so column 36 opens level 17, the first
    // one past the limit.
    const std::vector<Case> cases = {
        // Printing or copying the value would recurse once a level.
        {"a value nested 100,000 deep", [&](const fs::path& p) { std::ofstream(p) << R"({"values": {"Money": )" << deep << "}}"; },
         "(line 1, column 36: nested deeper than 16 levels)"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "(is not a regular file)"},
#ifndef __EMSCRIPTEN__  // the browser's file system makes no pipes
        {"a pipe nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "(is not a regular file)"},
#endif
        {"too large",
         [](const fs::path& p) {
             std::ofstream(p) << R"({"values": {}})";
             // The file begins as a valid empty store and is stretched to one byte past the limit,
             // so its size alone is the reason to refuse it.
             fs::resize_file(p, engine::KeyValueStore::MaxFileBytes + 1);
         },
         "(is larger than 1 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty directory: making a link or a pipe fails where a file already
        // exists, and a ".corrupt" file left by the case before would satisfy the check below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file);
        std::vector<engine::LogLine> lines;
        auto subscription = engine::Log::Lines().Subscribe([&](const engine::LogLine& l) { lines.push_back(l); });
        engine::KeyValueStore store(file);
        subscription.Dispose();
        EXPECT_FALSE(store.HasKey("Money"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(file.string() + " could not be read " + c.why + "; moved to"), std::string::npos) << lines[0].text;
        // symlink_status looks at the link itself and does not follow it to the device.
        EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(file) += ".corrupt")));
        // What was set aside makes room for the next save.
        store.SetInt("Money", 3);
        store.Save();
        EXPECT_EQ(engine::KeyValueStore(file).GetInt("Money", 0), 3);
    }
}

TEST_F(KeyValueStoreTest, ALongValueThatCannotBeReadIsToldShortened) {
    fs::create_directories(dir);
    // The long entry names a kind, "text", that the store does not load, so the whole entry is
    // quoted in the log. The quote must be cut short, and the entry after it must still load.
    std::ofstream(file) << R"({"values": {"Name": {"text": ")" << std::string(5000, 'x') << R"("}, "Money": {"int": 4}}})";
    std::vector<engine::LogLine> lines;
    auto subscription = engine::Log::Lines().Subscribe([&](const engine::LogLine& l) { lines.push_back(l); });
    engine::KeyValueStore store(file);
    subscription.Dispose();
    EXPECT_EQ(store.GetInt("Money", 0), 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].text.size(), 300u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("xxx…); dropped"), std::string::npos) << lines[0].text;
}

TEST_F(KeyValueStoreTest, NonFiniteFloatsAndTextThatIsNotUtf8SurviveASave) {
    {
        engine::KeyValueStore store(file);
        // JSON has no number for NaN or infinity, so the store must write these three in another
        // form and turn them back on loading. The plain int saved with them shows that they do not
        // spoil the rest of the file.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("up", std::numeric_limits<float>::infinity());
        store.SetFloat("down", -std::numeric_limits<float>::infinity());
        store.SetString("bytes", "a\xff");
        store.SetInt("coins", 7);
        store.Save();
    }
    engine::KeyValueStore reopened(file);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 0)));
    EXPECT_EQ(reopened.GetFloat("up", 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened.GetFloat("down", 0), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened.GetString("bytes", ""), "a\xef\xbf\xbd") << "the bad byte becomes U+FFFD";
    EXPECT_EQ(reopened.GetInt("coins", 0), 7);
}

TEST_F(KeyValueStoreTest, AnEntryThatHoldsNoValueOfItsKindIsTheOnlyOneLost) {
    struct Case {
        const char* name;
        const char* entry;
    };
    // A careless cast would turn some of these into plausible values: 4294967296 is 2^32 and would
    // wrap to 0 in 32 bits, and 18446744073709551615 would become -1 as a signed number. 1e300 is
    // far beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"null float (an older save of NaN)", R"({"float": null})"},
        {"int past 32 bits", R"({"int": 4294967296})"},
        {"int past 64 bits", R"({"int": 18446744073709551615})"},
        {"int that is a fraction", R"({"int": 2.5})"},
        {"float past float range", R"({"float": 1e300})"},
        {"unknown word for a float", R"({"float": "Huge"})"},
        {"string that is a number", R"({"string": 3})"},
        {"no kind", R"({})"},
        {"not an entry", R"(5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(dir);
        // The bad entry stands between two good ones in the file and sorts before both by name, so
        // a loader that gave up at it would lose a good entry in either order.
        std::ofstream(file) << R"({"values": {"coins": {"int": 12}, "bad": )" << c.entry << R"(, "name": {"string": "hole"}}})";
        std::vector<engine::LogLine> lines;
        auto subscription = engine::Log::Lines().Subscribe([&](const engine::LogLine& l) { lines.push_back(l); });
        engine::KeyValueStore store(file);
        subscription.Dispose();
        EXPECT_FALSE(store.HasKey("bad"));
        EXPECT_EQ(store.GetInt("coins", 0), 12);
        EXPECT_EQ(store.GetString("name", ""), "hole");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("\"bad\""), std::string::npos) << lines[0].text;
        EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt")) << "the store itself was readable";
    }
}

TEST_F(KeyValueStoreTest, ASaveOnAFullDiskLeavesTheLastStoreAndNoPartialFile) {
    {
        engine::KeyValueStore store(file);
        store.SetInt("coins", 1);
        store.Save();
    }
    const fs::path temporary = fs::path(file) += ".tmp";
    // /dev/full can be opened but fails each write as a full disk does. With the link in place of
    // the temporary file, the save fails while writing and before settings.json is replaced.
    fs::create_symlink("/dev/full", temporary);
    engine::KeyValueStore store(file);
    store.SetInt("coins", 2);
    EXPECT_THROW(store.Save(), std::runtime_error);
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
    EXPECT_EQ(engine::KeyValueStore(file).GetInt("coins", 0), 1);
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
