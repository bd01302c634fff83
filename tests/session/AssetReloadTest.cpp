/*
 * Tests how a live session takes up edited assets: telling which JSON files changed, and putting
 * them into a running level. The watcher test works on a small folder it fills itself. The fixture
 * copies the shipped assets to a folder of its own, so a test can edit a scene file, call
 * ReloadAssets and step frames until the level's hole carries the edited number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadError.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/collect/HoleMovement.h"
#include "session/AssetWatcher.h"
#include "session/Session.h"
#include "support/TempAssets.h"

namespace {

namespace fs = std::filesystem;
using GameAssets::Scripts::HoleMovement;

TEST(AssetWatcher, TellsTheJsonFilesThatChangedCameOrWent) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page watches no files, and its file system cannot take the times this test sets";
#endif
    const testing_support::TempAssets assets("asset-watcher");
    assets.Write("scenes/A.json", "{}");
    assets.Write("scenes/B.json", "{}");
    assets.Write("sounds/pop.wav", "");
    session::AssetWatcher watcher(assets.root);
    EXPECT_TRUE(watcher.Changed().empty());
    // Times are set, not waited for: the file system's clock may not tick between two writes.
    fs::last_write_time(assets.root / "scenes/A.json", fs::last_write_time(assets.root / "scenes/A.json") + std::chrono::seconds(1));
    fs::remove(assets.root / "scenes/B.json");
    assets.Write("templates/C.json", "{}");
    assets.Write("sounds/pop.wav", "more");
    // The files that exist come first and the removed one last; pop.wav is not told although its
    // content changed.
    EXPECT_EQ(watcher.Changed(), (std::vector<std::string>{"scenes/A.json", "templates/C.json", "scenes/B.json"}));
    EXPECT_TRUE(watcher.Changed().empty());
    // A file the window wrote itself is taken as it is.
    fs::last_write_time(assets.root / "scenes/A.json", fs::last_write_time(assets.root / "scenes/A.json") + std::chrono::seconds(1));
    // Without this call the new time would be told as a change, as it was for the same file above.
    watcher.Note("scenes/A.json");
    EXPECT_TRUE(watcher.Changed().empty());
}

// A running level, its scene file edited under it.
class AssetReloadTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(HOLE_ASSETS_DIR, copy.root, fs::copy_options::recursive); }

    session::Options Options() const {
        session::Options options;
        options.headless = true;
        options.assets = copy.root.string();
        options.trace = "/dev/null";
        return options;
    }
    // An object waiting to be destroyed can still be listed in its scene, so it is passed over;
    // otherwise the old level's hole could be found after a reload.
    HoleMovement* Hole(session::Session& session) const {
        auto& scenes = session.World().Scenes();
        for (int s = 0; s < scenes.SceneCount(); ++s)
            for (const auto& object : scenes.GetSceneAt(s)->Objects())
                if (auto* movement = object->GetComponent<HoleMovement>(); movement && !object->IsDestroyRequested()) return movement;
        return nullptr;
    }
    // Steps frames until the level's hole is there with `speedMultiplier` (a bound against one that never comes).
    HoleMovement* StepUntilHole(session::Session& session, float speedMultiplier) const {
        // 300 frames of 1/60 s are 5 s of game time.
        for (int frame = 0; frame < 300; ++frame) {
            // The comparison is exact, so callers pass the float that the JSON number becomes,
            // such as 1.1f.
            if (auto* hole = Hole(session); hole && hole->speedMultiplier == speedMultiplier) return hole;
            session.Step(1.f / 60);
        }
        return nullptr;
    }
    void SetSpeedMultiplier(const nlohmann::json& value) const {
        const auto file = copy.root / "scenes/Level1.json";
        // The reading stream is a temporary, closed by the end of this statement, before the same
        // file is opened for writing below.
        auto scene = nlohmann::ordered_json::parse(std::ifstream(file));
        for (auto& object : scene["objects"])
            if (object["name"] == "Hole") object["components"][0]["speedMultiplier"] = value;
        std::ofstream(file) << scene.dump(2) << '\n';
    }

    testing_support::TempAssets copy{"asset-reload"};
};

TEST_F(AssetReloadTest, AFaultyFileKeepsTheLevelAndAGoodOneRestartsItWithTheEdit) {
    session::Session session(Options());
    session.Start();
    HoleMovement* hole = StepUntilHole(session, 1.1f);
    ASSERT_NE(hole, nullptr);

    SetSpeedMultiplier("fast");
    try {
        session.ReloadAssets();
        ADD_FAILURE() << "a faulty scene file reloaded";
    } catch (const engine::LoadError& error) {
        // The message is matched in two pieces, because the object's index stands between them and
        // the test does not depend on it.
        EXPECT_NE(std::string(error.what()).find("scenes/Level1.json: /objects/"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("/speedMultiplier: expected a number"), std::string::npos) << error.what();
    }
    // Some frames are stepped first, so that a restart put off to a later frame would show as
    // well.
    for (int frame = 0; frame < 10; ++frame) session.Step(1.f / 60);
    EXPECT_EQ(Hole(session), hole) << "the running level goes on";

    SetSpeedMultiplier(4);
    session.ReloadAssets();
    HoleMovement* reloaded = StepUntilHole(session, 4.f);
    ASSERT_NE(reloaded, nullptr) << "the level restarted from the edited file";
}

}  // namespace
