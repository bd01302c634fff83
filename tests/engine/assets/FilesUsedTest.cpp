#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"

namespace {

using Files = std::set<std::string>;

// A file read only to check it is not used; asking for its asset later notes it and every file
// it was loaded from, though they are not read again.
TEST(FilesUsed, CheckedFilesCountOnlyOnceTheRunAsksForThem) {
    engine::AssetDatabase assets(HOLE_ASSETS_DIR);
    {
        const engine::AssetDatabase::CheckingOnly checking(assets);
        engine::SceneFile::Check(assets, "scenes/Level1.json");
    }
    EXPECT_EQ(assets.FilesUsed(), Files{});
    assets.Load("templates/Cherry.json");
    EXPECT_EQ(assets.FilesUsed(), (Files{"materials/Cherry.json", "meshes/models/Cherry.json", "templates/Cherry.json"}));
    assets.ReadJson("build.json");
    EXPECT_EQ(assets.FilesUsed().count("build.json"), 1u);
    EXPECT_EQ(assets.FilesUsed().count("scenes/Level1.json"), 0u);
}

}  // namespace
