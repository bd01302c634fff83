/*
 * Feeds the asset loader small JSON files written into a temporary folder and checks what it says
 * about them. The fixture owns that folder and an asset database over it; a test writes its files
 * first, then builds a scene into the world's active scene or loads an asset directly, and
 * compares the resulting error text, where an empty text means success. Most of the work is in
 * tables of cases: values that must be refused with file and place, and next to them the limits
 * and odd values that must still load.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/SceneFile.h"
#include "engine/ui/UiButton.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// Each bad file gives one line naming the file and the place, and leaves the scene untouched.
class LoaderErrorTest : public testing_support::WorldFixture {
protected:
    // The process id in the folder's name keeps test processes running side by side out of each
    // other's files. The upgrade written here is a valid asset for the tests that need one to
    // load.
    LoaderErrorTest() : root(fs::temp_directory_path() / ("hole-loader-" + std::to_string(::getpid()))), assets(root) {
        fs::create_directories(root / "scenes");
        Write("upgrades/Speed.json", R"({"type": "UpgradeSetup", "property": "HoleSpeedLevel"})");
    }
    // Removes the whole folder, so a test need not clean up the files, links or pipes it made.
    ~LoaderErrorTest() override { fs::remove_all(root); }
    // Creates missing parent folders and replaces a file of the same name. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before the loader is
    // asked to read it.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // Builds the scene file into the active scene and gives the error's text, or an empty string
    // when it loads. Only LoadError is turned into text; another exception type leaves the method
    // and fails the test, so a fault that escapes the loader's own error reporting does not pass
    // as a message.
    std::string ErrorOf(const std::string& path) {
        try {
            engine::SceneFile::Build(assets, path, *world.Scenes().ActiveScene());
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "";
    }
    // Declared before the database because members are initialised in this order and the database
    // is constructed from this path.
    fs::path root;
    engine::AssetDatabase assets;
};

// Covers faults of syntax, of names and types, and of references between objects and assets. Each
// case is one small scene with a single fault, so the message can only be about that one.
TEST_F(LoaderErrorTest, EveryFaultNamesTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::string scene;
        std::string expected;
    };
    // Syntax faults are placed by line and column, the others by a path into the JSON with indices
    // from 0. In the first case the second line is two spaces and {"name": "A",}: the comma stands
    // in column 15 and the brace that may not follow it in column 16. In the path
    // /objects/1/active the fault is in the second object.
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
        // The same file name is used again for each case with the same database, so the
        // expectations hold only if a scene file is read afresh on each build.
        Write("scenes/bad.json", c.scene);
        // Counted anew for each case, just before the build, so that the comparison below concerns
        // this case alone.
        const auto before = world.Scenes().ActiveScene()->Objects().size();
        const std::string message = ErrorOf("scenes/bad.json");
        // Compares only the beginning, so a case may leave out the tail of a long message. When
        // the scene loads after all, the message is empty, its substr is empty too, and the
        // comparison fails as it should.
        EXPECT_EQ(message.substr(0, c.expected.size()), c.expected) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        // The case with a bad "active" shows why this matters: object A is sound and comes before
        // the faulty B, yet A must not stay in the scene either.
        EXPECT_EQ(world.Scenes().ActiveScene()->Objects().size(), before) << "nothing half-made stays";
    }
}

// The accepted ends of the range, 0 and 31, which go with the refused -1 and 32 in the table
// above.
TEST_F(LoaderErrorTest, LayersRunFromZeroToThirtyOne) {
    Write("scenes/layers.json", R"({"objects": [{"name": "First", "layer": 0}, {"name": "Last", "layer": 31, "active": false}]})");
    ASSERT_EQ(ErrorOf("scenes/layers.json"), "");
    auto* scene = world.Scenes().ActiveScene();
    EXPECT_EQ(scene->Find("First")->Layer(), 0);
    EXPECT_EQ(scene->Find("Last")->Layer(), 31);
    // The inactive object is also found by name, so Find does not pass over objects that are
    // switched off.
    EXPECT_FALSE(scene->Find("Last")->ActiveSelf());
}

// A scene of one object with these keys (the text inside its braces).
std::string OneObject(const std::string& keys) { return R"({"objects": [{"name": "A", )" + keys + "}]}"; }

// A chain of `depth` objects, one inside the other: the leaf is the first and the loop wraps it
// depth - 1 times. Nested(3) is N holding N holding Leaf, and Nested(1) is the leaf alone.
std::string Nested(int depth) {
    std::string tree = R"({"name": "Leaf"})";
    for (int i = 0; i < depth - 1; ++i) tree = R"({"name": "N", "children": [)" + tree + "]}";
    return R"({"objects": [)" + tree + "]}";
}

// A scene of `count` objects side by side, with a comma before each but the first. They share one
// name, which the loader accepts, as the test of the bounds shows.
std::string Flat(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::string(R"({"name": "O"})");
    return R"({"objects": [)" + list + "]}";
}

// Covers values that are well-formed JSON but too large, too many or meaningless for the field
// that holds them, including faults inside the upgrade files a scene refers to. The limits on
// depth and object count come from ObjectBuilder's constants, but the expected texts spell the
// numbers out, so a changed limit needs its text changed here too.
TEST_F(LoaderErrorTest, ValuesOutOfRangeAndUnboundedCountsAreRejectedWithTheirPlace) {
    struct Case {
        const char* name;
        std::string scene;
        std::string expected;
    };
    // The place of the first object past the limit. The loop adds one step per allowed level: with
    // a limit of 32 it appends "/children/0" 32 times to the top object, which leads to the 33rd
    // object of the chain.
    std::string deepPlace = "/objects/0";
    for (int i = 1; i < engine::ObjectBuilder::MaxDepth + 1; ++i) deepPlace += "/children/0";
    // Puts the fields into the single component of a single object, which is why these cases
    // expect places under /objects/0/components/0.
    const auto component = [](const std::string& fields) { return OneObject(R"("components": [{)" + fields + "}]"); };
    // Numbers are refused at different stages: 2e2222 is too large even for a double and fails
    // while parsing, 1e39 fits a double but not a float, and 2e5 fits a float but lies past the
    // position limit of 100000. The integers are chosen to look valid if cut short: 4294967296 is
    // 2^32, whose low 32 bits are 0, a legal layer, and 18446744073709551615 would turn into -1.
    // With 10001 objects the first one too many has index 10000.
    const std::vector<Case> cases = {
        {"past double range", "{\"objects\": [{\"name\": \"A\", \"position\": [0, 2e2222, 0]}]}",
         "scenes/bad.json: line 1, column 44: number out of range: 2e2222"},
        {"past float range", OneObject(R"("position": [0, 1e39, 0])"), "scenes/bad.json: /objects/0/position/1: number out of range"},
        {"far position", OneObject(R"("position": [2e5, 0, 0])"), "scenes/bad.json: /objects/0/position/0: out of range (at most 100000"},
        {"rotation not a number", OneObject(R"("rotation": [0, "up", 0])"), "scenes/bad.json: /objects/0/rotation/1: expected a number"},
        {"huge rotation", OneObject(R"("rotation": [0, 0, -1e30])"), "scenes/bad.json: /objects/0/rotation/2: out of range"},
        {"huge uniform scale", OneObject(R"("scale": 1e5)"), "scenes/bad.json: /objects/0/scale: out of range (at most 10000"},
        {"layer past 32 bits", OneObject(R"("layer": 4294967296)"), "scenes/bad.json: /objects/0/layer: expected a layer number 0 to 31"},
        {"integer past 64 bits signed", component(R"("type": "ParticleEffect", "count": 18446744073709551615)"),
         "scenes/bad.json: /objects/0/components/0/count: expected an integer from -2147483648 to 2147483647"},
        {"float field past float range", component(R"("type": "ParticleEffect", "speed": -1e39)"),
         "scenes/bad.json: /objects/0/components/0/speed: number out of range"},
        {"particle count", component(R"("type": "ParticleEffect", "count": 100000000)"),
         "scenes/bad.json: /objects/0/components/0: count: must be 0 to 1000"},
        {"fruit grid", component(R"("type": "FruitSpawner", "spawnOnX": 3000, "spawnOnZ": 3000)"),
         "scenes/bad.json: /objects/0/components/0: spawnOnX: must be at most 50"},
        {"stars descending", component(R"("type": "LevelGoal", "target": "items", "oneStar": 30, "twoStars": 20, "threeStars": 40)"),
         "scenes/bad.json: /objects/0/components/0: oneStar, twoStars, threeStars: must be 0 or more and not descending"},
        {"a share above all", component(R"("type": "LevelGoal", "target": "worth", "oneStar": 0.5, "twoStars": 0.8, "threeStars": 1.5)"),
         "scenes/bad.json: /objects/0/components/0: threeStars: a share of the worth is at most 1"},
        {"no collect time", component(R"("type": "LevelCollectTime", "seconds": 0)"),
         "scenes/bad.json: /objects/0/components/0: seconds: must be more than 0 and at most 3600"},
        {"star text format", component(R"("type": "LevelStarsView", "itemsFormat": "{0} OF {2}")"),
         "scenes/bad.json: /objects/0/components/0: itemsFormat"},
        {"level rate 0/0", component(R"("type": "HoleLevel", "maxLevel": 0)"),
         "scenes/bad.json: /objects/0/components/0: maxLevel: must be at least 1"},
        {"floating-text format", component(R"("type": "FloatingText", "format": "{1}{0}{")"),
         "scenes/bad.json: /objects/0/components/0: format: argument index out of range"},
        {"format index not a number", component(R"("type": "FloatingText", "format": "+{x}")"),
         "scenes/bad.json: /objects/0/components/0: format: \"{x}\" is not an argument index"},
        {"format decimals", component(R"("type": "FloatingText", "format": "{0:F99999999999}")"),
         "scenes/bad.json: /objects/0/components/0: format: \"F99999999999\" is not a number of decimals"},
        {"nesting", Nested(engine::ObjectBuilder::MaxDepth + 1),
         "scenes/bad.json: " + deepPlace + ": children nested deeper than 32 levels"},
        {"object count", Flat(engine::ObjectBuilder::MaxObjects + 1), "scenes/bad.json: /objects/10000: more than 10000 objects in one file"},
        {"asset path the file system refuses", component(R"("type": "HoleMovement", "upgradeSetup": ")" + std::string(5000, 'x') + "\""),
         "scenes/bad.json: /objects/0/components/0/upgradeSetup: no asset file \"xxxx"},
        {"asset path outside the folder", component(R"("type": "HoleMovement", "upgradeSetup": "../upgrades/Speed.json")"),
         "scenes/bad.json: /objects/0/components/0/upgradeSetup: no asset file \"../upgrades/Speed.json\""},
        {"upgrade of no attribute", component(R"("type": "HoleMovement", "upgradeSetup": "upgrades/Nope.json")"),
         "upgrades/Nope.json: /property: Invalid property: Nope"},
        {"upgrade step 1/0", component(R"("type": "HoleMovement", "upgradeSetup": "upgrades/ZeroDividend.json")"),
         "upgrades/ZeroDividend.json: /increaseDividend: must not be 0"},
        {"upgrade of an unknown class", component(R"("type": "HoleMovement", "upgradeSetup": "upgrades/OtherClass.json")"),
         "upgrades/OtherClass.json: /className: no upgradable attributes called \"Elsewhere\""},
    };
    // The upgrade files named by the last cases must exist before the loop runs, or those cases
    // would report a missing asset instead. Their faults are placed in the upgrade file itself,
    // not in the scene that refers to it.
    Write("upgrades/Nope.json", R"({"type": "UpgradeSetup", "className": "GameAssets.Scripts.UpgradableAttributes", "property": "Nope"})");
    Write("upgrades/ZeroDividend.json", R"({"type": "UpgradeSetup", "property": "HoleSizeLevel", "increaseDividend": 0})");
    Write("upgrades/OtherClass.json", R"({"type": "UpgradeSetup", "className": "Elsewhere", "property": "HoleSizeLevel"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("scenes/bad.json", c.scene);
        const std::string message = ErrorOf("scenes/bad.json");
        EXPECT_EQ(message.substr(0, c.expected.size()), c.expected) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

// The other side of the limits above: exactly the greatest depth and object count, positions and
// rotations at 100000 and scales at 10000 of either sign must load, as must a scale of 0. An
// off-by-one in a limit check shows up here.
TEST_F(LoaderErrorTest, TheBoundsThemselvesAreAccepted) {
    for (const auto& scene : {Nested(engine::ObjectBuilder::MaxDepth), Flat(engine::ObjectBuilder::MaxObjects),
                              OneObject(R"("position": [-1e5, 0, 1e5], "rotation": [1e5, 0, 0], "scale": [1e4, -1e4, 0])")}) {
        Write("scenes/ok.json", scene);
        EXPECT_EQ(ErrorOf("scenes/ok.json"), "");
    }
}

// Covers paths that exist but hold no usable file. Reading such a path carelessly could do worse
// than fail: /dev/zero has no end, and opening a pipe that nobody writes to waits for a writer.
// The loader has to refuse them before reading.
TEST_F(LoaderErrorTest, AFileThatIsThereButCannotBeReadSaysWhy) {
    struct Case {
        const char* name;
        // Puts the odd thing at the given path, which is free when this is called.
        std::function<void(const fs::path&)> make;
        std::string expected;
    };
    // In the last case the line break before the brackets makes columns count brackets. The outer
    // object is level 1, so the bracket in column 127 opens level 128, the last one allowed, and
    // the one in column 128 is refused.
    const std::vector<Case> cases = {
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "upgrades/Odd.json: cannot be read (is not a regular file)"},
#ifndef __EMSCRIPTEN__  // the browser's file system makes no pipes
        {"a pipe nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "upgrades/Odd.json: cannot be read (is not a regular file)"},
#endif
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "upgrades/Odd.json: cannot be read (is a directory)"},
        {"too large",
         [](const fs::path& p) {
             // resize_file needs an existing file, so an empty one is made first and then grown to
             // one byte past the limit, without writing its content out.
             std::ofstream(p).close();
             fs::resize_file(p, engine::AssetDatabase::MaxFileBytes + 1);
         },
         "upgrades/Odd.json: cannot be read (is larger than 16 MiB)"},
        {"nested past the bound",
         [](const fs::path& p) { std::ofstream(p) << "{\"type\": \"UpgradeSetup\", \"cost\": \n" << std::string(100000, '[') << std::string(100000, ']') << "}"; },
         "upgrades/Odd.json: line 2, column 128: nested deeper than 128 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root / "upgrades/Odd.json";
        // Clears what the previous case left, be it a link, a pipe or a folder; making a link or a
        // pipe would fail on a path already taken. For a link this removes the link itself, not
        // the device it points to.
        fs::remove_all(file);
        c.make(file);
        // A new database for each case, since they all use one path and nothing kept from an
        // earlier case may answer for the next.
        engine::AssetDatabase fresh(root);
        try {
            fresh.Load("upgrades/Odd.json");
            // Without this a file that loads would pass unnoticed. Unlike FAIL it does not return,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& e) {
            // The whole message must match here, not just its beginning.
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
    // Only a process without the power to read anything can be refused by the file's permissions.
    if (::geteuid() != 0) {
        Write("upgrades/Locked.json", R"({"type": "UpgradeSetup"})");
        // Takes the permissions away after writing, since the text could not be written otherwise.
        // The fixture can still delete the file, because that depends on the folder's permissions
        // and not on the file's own.
        fs::permissions(root / "upgrades/Locked.json", fs::perms::none);
        try {
            assets.Load("upgrades/Locked.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_STREQ(e.what(), "upgrades/Locked.json: cannot be read (Permission denied)");
        }
    }
}

// Values that are odd but harm nothing are authored data, not faults: a fruit grid of no
// columns or rows spawns nothing, a negative upgrade cost is a price that pays.
TEST_F(LoaderErrorTest, OddButHarmlessValuesLoad) {
    // A real template for the spawner to refer to, so that the counts are the only odd thing in
    // those scenes.
    Write("templates/Plum.json", R"({"type": "Template", "object": {"name": "Plum", "components": [{"type": "CollectableItem"}]}})");
    Write("upgrades/Gift.json", R"({"type": "UpgradeSetup", "property": "HoleSpeedLevel", "cost": -50})");
    // The lowest 32-bit integer, which is also the lowest value the loader's integer range admits.
    Write("upgrades/Least.json", R"({"type": "UpgradeSetup", "property": "HoleSpeedLevel", "cost": -2147483648})");
    // Takes the two count fields as JSON text and puts them into an otherwise complete spawner.
    const auto spawner = [](const std::string& counts) {
        return R"({"objects": [{"name": "A", "components": [{"type": "FruitSpawner", )" + counts +
               R"(, "collectableItemTemplate": "templates/Plum.json"}]}]})";
    };
    const auto upgrade = [](const std::string& path) {
        return R"({"objects": [{"name": "A", "components": [{"type": "HoleMovement", "upgradeSetup": ")" + path + R"("}]}]})";
    };
    // Zero and negative counts are tried on either axis. The pair of lowest integers matters
    // because the product of the two is 2^62, which does not fit 32 bits: a limit on the number of
    // fruits must cope with that as well.
    for (const auto& scene : {spawner(R"("spawnOnX": 0, "spawnOnZ": 3)"), spawner(R"("spawnOnX": 4, "spawnOnZ": -2)"),
                              spawner(R"("spawnOnX": -2147483648, "spawnOnZ": -2147483648)"), upgrade("upgrades/Gift.json"),
                              upgrade("upgrades/Least.json")}) {
        SCOPED_TRACE(scene);
        Write("scenes/ok.json", scene);
        EXPECT_EQ(ErrorOf("scenes/ok.json"), "");
    }
}

TEST_F(LoaderErrorTest, BuildListNamesAMissingScene) {
    // Lists a scene that is not written anywhere in the folder, so the list itself is sound and
    // only its first entry is at fault.
    Write("build.json", R"({"scenes": ["scenes/Start.json"]})");
    try {
        engine::SceneFile::ReadBuildList(assets);
        // Reached only if the list is read without complaint; the test ends here because there is
        // no message to compare.
        FAIL();
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(e.what(), "build.json: /scenes/0: scene file \"scenes/Start.json\" does not exist");
    }
}

TEST_F(LoaderErrorTest, ReferencesResolveForwardAndAssetsAreShared) {
    // View comes first and refers to objects defined after it, so references can only be resolved
    // once the later objects are known. "Menu/Play" reaches a child through its parent's name,
    // while "Menu" names a top-level object.
    Write("scenes/good.json", R"({"objects": [
        {"name": "View", "components": [{"type": "MainMenuView", "playButton": "Menu/Play", "mainMenu": "Menu"}]},
        {"name": "Menu", "children": [{"name": "Play", "components": [{"type": "UiButton"}]}]}]})");
    EXPECT_EQ(ErrorOf("scenes/good.json"), "");
    auto* view = world.Scenes().ActiveScene()->Find("View");
    ASSERT_NE(view, nullptr);
    // Two loads of one path must compare equal, so that all users of an asset share it.
    EXPECT_EQ(assets.Load("upgrades/Speed.json"), assets.Load("upgrades/Speed.json"));
}

}  // namespace
