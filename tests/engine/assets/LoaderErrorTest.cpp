#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/SceneFile.h"
#include "engine/ui/UiButton.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// Each bad file gives one line naming the file and the place, and leaves the scene untouched.
class LoaderErrorTest : public testing_support::WorldFixture {
protected:
    LoaderErrorTest() : root(fs::temp_directory_path() / ("hole-loader-" + std::to_string(::getpid()))), assets(root) {
        fs::create_directories(root / "scenes");
        Write("upgrades/Speed.json", R"({"type": "UpgradeSetup", "property": "HoleSpeedLevel"})");
    }
    ~LoaderErrorTest() override { fs::remove_all(root); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    std::string ErrorOf(const std::string& path) {
        try {
            engine::SceneFile::Build(assets, path, *world.Scenes().ActiveScene());
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "";
    }
    fs::path root;
    engine::AssetDatabase assets;
};

TEST_F(LoaderErrorTest, EveryFaultNamesTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::string scene;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"syntax", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "scenes/bad.json: line 2, column 16: syntax error"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/bad.json: /objects/0/components/0/type: unknown component \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "colour": 1}]}]})",
         "scenes/bad.json: /objects/0/components/0/colour: unknown field \"colour\""},
        {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "interactable": 3}]}]})",
         "scenes/bad.json: /objects/0/components/0/interactable: expected true or false, found number"},
        {"enabled that is not a flag", R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "enabled": "no"}]}]})",
         "scenes/bad.json: /objects/0/components/0/enabled: expected true or false"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "MainMenuView", "playButton": "Missing"}]}]})",
         "scenes/bad.json: /objects/0/components/0/playButton: no object named \"Missing\""},
        {"reference of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"type": "MainMenuView", "playButton": "A"}]}]})",
         "scenes/bad.json: /objects/0/components/0/playButton: object \"A\" has no UiButton component"},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "HoleMovement", "upgradeSetup": "upgrades/None.json"}]}]})",
         "scenes/bad.json: /objects/0/components/0/upgradeSetup: no asset file \"upgrades/None.json\""},
        {"object without a name", R"({"objects": [{"components": []}]})", "scenes/bad.json: /objects/0/name: every object needs a name"},
        {"active that is not a flag", R"({"objects": [{"name": "A"}, {"name": "B", "active": 1}]})",
         "scenes/bad.json: /objects/1/active: expected true or false"},
        {"layer past the last", R"({"objects": [{"name": "A", "layer": 32}]})",
         "scenes/bad.json: /objects/0/layer: expected a layer number 0 to 31 or a layer name"},
        {"layer below the first", R"({"objects": [{"name": "A", "layer": -1}]})",
         "scenes/bad.json: /objects/0/layer: expected a layer number 0 to 31 or a layer name"},
        {"layer name unknown", R"({"objects": [{"name": "A", "children": [{"name": "B", "layer": "Nope"}]}]})",
         "scenes/bad.json: /objects/0/children/0/layer: expected a layer number 0 to 31 or a layer name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("scenes/bad.json", c.scene);
        const auto before = world.Scenes().ActiveScene()->Objects().size();
        const std::string message = ErrorOf("scenes/bad.json");
        EXPECT_EQ(message.substr(0, c.expected.size()), c.expected) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_EQ(world.Scenes().ActiveScene()->Objects().size(), before) << "nothing half-made stays";
    }
}

TEST_F(LoaderErrorTest, LayersRunFromZeroToThirtyOne) {
    Write("scenes/layers.json", R"({"objects": [{"name": "First", "layer": 0}, {"name": "Last", "layer": 31, "active": false}]})");
    ASSERT_EQ(ErrorOf("scenes/layers.json"), "");
    auto* scene = world.Scenes().ActiveScene();
    EXPECT_EQ(scene->Find("First")->Layer(), 0);
    EXPECT_EQ(scene->Find("Last")->Layer(), 31);
    EXPECT_FALSE(scene->Find("Last")->ActiveSelf());
}

TEST_F(LoaderErrorTest, BuildListNamesAMissingScene) {
    Write("build.json", R"({"scenes": ["scenes/Start.json"]})");
    try {
        engine::SceneFile::ReadBuildList(assets);
        FAIL();
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(e.what(), "build.json: /scenes/0: scene file \"scenes/Start.json\" does not exist");
    }
}

TEST_F(LoaderErrorTest, ReferencesResolveForwardAndAssetsAreShared) {
    Write("scenes/good.json", R"({"objects": [
        {"name": "View", "components": [{"type": "MainMenuView", "playButton": "Menu/Play", "mainMenu": "Menu"}]},
        {"name": "Menu", "children": [{"name": "Play", "components": [{"type": "UiButton"}]}]}]})");
    EXPECT_EQ(ErrorOf("scenes/good.json"), "");
    auto* view = world.Scenes().ActiveScene()->Find("View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(assets.Load("upgrades/Speed.json"), assets.Load("upgrades/Speed.json"));
}

}  // namespace
