/*
 * Checks how JsonFieldReader fills lists of records and of asset references, using small reflected
 * types declared here. The fixture serves assets from a map through the context's loadAsset
 * callback, so no files are needed. Read parses a text into a Playlist, and ErrorOf does the same
 * but hands back the LoadError's message for comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"

namespace {

// Sound and Song differ only in type, so a path can be found and still be refused by a list of
// Sound.
struct Sound : engine::Asset {
    HOLE_ASSET(Sound)
};
struct Song : engine::Asset {
    HOLE_ASSET(Song)
};

// The names given to the visitor are the JSON keys, and they reappear as steps of the place in
// error messages.
struct Cue : engine::Reflectable {
    int volume = 0;
    engine::AssetRefList<Sound> sounds;
    void Reflect(engine::FieldVisitor& fields) override { fields("volume", volume)("sounds", sounds); }
};

struct Playlist : engine::Reflectable {
    engine::RecordList<Cue> cues;
    // Starts with two cues, so that reading a list of one shows whether the default was replaced
    // or added to.
    Playlist() { cues.items.resize(2); }
    void Reflect(engine::FieldVisitor& fields) override { fields("cues", cues); }
};

// Lists of records and of asset paths, read element by element; a fault names the element.
class FieldListsTest : public ::testing::Test {
protected:
    FieldListsTest() {
        assets["sounds/Hit.json"] = std::make_shared<Sound>();
        assets["sounds/Miss.json"] = std::make_shared<Sound>();
        assets["songs/Theme.json"] = std::make_shared<Song>();
        context.file = "playlist.json";
        // Throws with the path alone; the expected messages also carry the file and the element,
        // which the reader has to supply.
        context.loadAsset = [this](const std::string& path) -> std::shared_ptr<engine::Asset> {
            if (auto found = assets.find(path); found != assets.end()) return found->second;
            throw engine::MissingAssetError(path);
        };
    }
    void Read(const std::string& json, Playlist& playlist) {
        const auto object = nlohmann::json::parse(json);
        engine::JsonFieldReader(object, "", context).Read(playlist);
    }
    // Gives the message of a LoadError, or an empty string when the read succeeds. Other
    // exceptions pass through and fail the test.
    std::string ErrorOf(const std::string& json) {
        Playlist playlist;
        try {
            Read(json, playlist);
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "";
    }

    std::map<std::string, std::shared_ptr<engine::Asset>> assets;
    engine::FieldContext context;
};

TEST_F(FieldListsTest, AnAuthoredListReplacesTheDefaultElementByElement) {
    Playlist playlist;
    Read(R"({"cues": [{"volume": 3, "sounds": ["sounds/Hit.json", "sounds/Miss.json", "sounds/Hit.json"]}]})", playlist);
    // One, not the default two or a sum of three.
    ASSERT_EQ(playlist.cues.size(), 1u);
    EXPECT_EQ(playlist.cues.items[0].volume, 3);
    const auto& sounds = playlist.cues.items[0].sounds.items;
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].Shared(), assets["sounds/Hit.json"]);
    EXPECT_EQ(sounds[1].Shared(), assets["sounds/Miss.json"]);
    EXPECT_EQ(sounds[2].Shared(), sounds[0].Shared()) << "one instance per path";

    // Reads into the playlist that now holds one cue: an empty list must clear it, not count as
    // absent.
    Read(R"({"cues": []})", playlist);
    EXPECT_TRUE(playlist.cues.items.empty());
}

TEST_F(FieldListsTest, EveryFaultNamesTheElement) {
    // Elements count from zero, and several cases put a valid element first: in [{}, 5] the fault
    // is at /cues/1, which a reader that always named the first element would get wrong.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"cues": 3})", "playlist.json: /cues: expected a list of records, found number"},
        {R"({"cues": [{}, 5]})", "playlist.json: /cues/1: expected an object, found number"},
        {R"({"cues": [{}, {"volume": "loud"}]})", "playlist.json: /cues/1/volume: expected an integer, found string"},
        {R"({"cues": [{"volum": 1}]})", "playlist.json: /cues/0/volum: unknown field \"volum\""},
        {R"({"cues": [{"sounds": "sounds/Hit.json"}]})",
         "playlist.json: /cues/0/sounds: expected a list of asset paths, found string"},
        {R"({"cues": [{"sounds": ["sounds/Hit.json", null]}]})",
         "playlist.json: /cues/0/sounds/1: expected the path of an asset, found null"},
        {R"({"cues": [{}, {"sounds": ["sounds/None.json"]}]})",
         "playlist.json: /cues/1/sounds/0: no asset file \"sounds/None.json\""},
        {R"({"cues": [{"sounds": ["songs/Theme.json"]}]})",
         "playlist.json: /cues/0/sounds/0: \"songs/Theme.json\" is a Song, expected a Sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Compares the whole message, so a change of wording in the reader has to be made here
        // too.
        EXPECT_EQ(ErrorOf(c.json), c.expected);
    }
}

}  // namespace
