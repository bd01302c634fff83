#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

/// Why a file could not be read. The message is the reason alone ("is a directory", "is not
/// a regular file", "is larger than 16 MiB", or the system's own words, "Permission denied"),
/// for the caller to put after the file's name its own way.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole content of the regular file at `path` (a symbolic link is followed), when it
/// holds at most `maxBytes`; throws FileReadError otherwise. A device, a pipe or a socket is
/// refused without reading from it or waiting for it, so that no input can make a read endless.
std::string ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
