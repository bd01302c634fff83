/*
 * Checks the digest that session::RunIdentity::Assets gives for a folder of files. The fixture
 * writes small asset folders under the test temp directory and deletes them after each test. One
 * test compares two writing orders with a fixed digest, and the other compares altered file sets
 * with the digest of the unaltered set.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "session/RunIdentity.h"

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// Folders of assets written file by file in the order given, removed afterwards.
class RunIdentityTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& folder : folders) fs::remove_all(folder);
    }
    fs::path Folder(const Files& files) {
        // The count of folders made so far keeps two folders of one test apart, and the process id
        // keeps parallel runs apart. Ids get reused, so a leftover folder of that name is cleared
        // first.
        const fs::path folder = fs::path(testing::TempDir()) / ("hole-identity-" + std::to_string(getpid()) + "-" + std::to_string(folders.size()));
        fs::remove_all(folder);
        // Noted before anything is written, so TearDown removes the folder even if a write throws.
        folders.push_back(folder);
        for (const auto& [path, text] : files) {
            fs::create_directories((folder / path).parent_path());
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before a digest is taken.
            std::ofstream(folder / path, std::ios::binary) << text;
        }
        return folder;
    }
    static std::vector<std::string> Listing(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    std::vector<fs::path> folders;
};

const Files assets{{"a.json", "{}"}, {"b.json", "[1]"}, {"c.json", "[2]"}, {"scenes/d.json", "{\"objects\": []}"}, {"e.wav", "RIFF"}};

// A replay names the assets it was made with by this digest: the same files read alike on
// every machine, whatever order its filesystem lists them in (by name's hash, by age, ...).
TEST_F(RunIdentityTest, TheSameFilesGiveTheSameDigestWhateverOrderTheFolderListsThem) {
    const fs::path written = Folder(assets);
    const fs::path reversed = Folder(Files(assets.rbegin(), assets.rend()));
    // Both folders have different paths, so the digest must not depend on where the assets lie.
    // Changing the asset list above means changing this constant in both checks.
    EXPECT_EQ(session::RunIdentity::Assets(written), "8b7c30ae7839b61e") << "listed here as " << testing::PrintToString(Listing(written));
    EXPECT_EQ(session::RunIdentity::Assets(reversed), "8b7c30ae7839b61e") << "listed here as " << testing::PrintToString(Listing(reversed));
}

TEST_F(RunIdentityTest, AnyChangeOfANameOrOfContentsChangesTheDigest) {
    const std::string original = session::RunIdentity::Assets(Folder(assets));
    struct Case {
        const char* change;
        Files files;
    };
    // Each case differs from the asset list in one respect. Moving "[" from b.json to a.json
    // leaves the joined bytes "{}[1]" as they were, so the digest must also tell where a file
    // ends. The added "g" is empty, so only its name can change the result.
    const std::vector<Case> cases{
        {"one byte", {{"a.json", "{}"}, {"b.json", "[1]"}, {"c.json", "[3]"}, {"scenes/d.json", "{\"objects\": []}"}, {"e.wav", "RIFF"}}},
        {"a file renamed", {{"a.json", "{}"}, {"b.json", "[1]"}, {"f.json", "[2]"}, {"scenes/d.json", "{\"objects\": []}"}, {"e.wav", "RIFF"}}},
        {"a file moved to another folder",
         {{"a.json", "{}"}, {"b.json", "[1]"}, {"c.json", "[2]"}, {"d.json", "{\"objects\": []}"}, {"e.wav", "RIFF"}}},
        {"bytes moved from one file to the next",
         {{"a.json", "{}["}, {"b.json", "1]"}, {"c.json", "[2]"}, {"scenes/d.json", "{\"objects\": []}"}, {"e.wav", "RIFF"}}},
        {"a file added", {{"a.json", "{}"}, {"b.json", "[1]"}, {"c.json", "[2]"}, {"scenes/d.json", "{\"objects\": []}"}, {"e.wav", "RIFF"}, {"g", ""}}},
        {"a file removed", {{"a.json", "{}"}, {"b.json", "[1]"}, {"c.json", "[2]"}, {"scenes/d.json", "{\"objects\": []}"}}},
    };
    for (const Case& c : cases) EXPECT_NE(session::RunIdentity::Assets(Folder(c.files)), original) << c.change;
}

}  // namespace
