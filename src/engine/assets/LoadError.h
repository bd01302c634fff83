#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A fault in an authored file. The message is one line that names the file and the
/// place in it: "scenes/Level1.json: /objects/2/components/0/speed: expected a number".
class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& file, const std::string& place, const std::string& problem)
        : std::runtime_error(file + ": " + (place.empty() ? "" : place + ": ") + problem) {}
};

/// An asset path that names no file.
class MissingAssetError : public LoadError {
public:
    explicit MissingAssetError(const std::string& path) : LoadError(path, "", "file not found"), path(path) {}
    const std::string path;
};

}  // namespace engine
