#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Replaces a file's contents so that a crash or a power loss at any moment leaves either
/// the old file or the new one, whole, and once it returns the new one stays: the text goes
/// to `<file>.tmp` and onto the disk, the folder's entry for it too, then the temporary
/// file takes the file's place and the folder is synced again. Through FileSystem::Current().
namespace AtomicFile {

/// Makes `text` the contents of `file` (its folder made when missing); throws
/// std::runtime_error naming the file when a step fails, leaving the old file and no
/// temporary copy behind.
void Replace(const std::filesystem::path& file, const std::string& text);

}  // namespace AtomicFile

}  // namespace engine
