#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace testing_support {

/// An assets folder of its own under the temporary directory, removed afterwards, with
/// the database reading it (current while it lives).
class TempAssets {
public:
    explicit TempAssets(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("hole-" + name + "-" + std::to_string(::getpid()))), database(root) {
        std::filesystem::create_directories(root);
    }
    ~TempAssets() { std::filesystem::remove_all(root); }

    /// Writes `text` to `path` under the folder.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    std::filesystem::path root;
    engine::AssetDatabase database;
};

}  // namespace testing_support
