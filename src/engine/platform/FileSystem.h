#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The few file-system steps a durable save is made of, one call each, so that a test can
/// stand in for the disk (and crash it between any two steps). The running game uses the
/// operating system's own; `Current()` is the one saves go through.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Writes `text` as the whole of `file` (made or emptied first); false when any of it fails.
    virtual bool Write(const std::filesystem::path& file, const std::string& text) = 0;
    /// Waits until the contents of `file` are on the disk (fsync); false when that fails.
    virtual bool SyncFile(const std::filesystem::path& file) = 0;
    /// Waits until the entries of `folder` (files made, renamed, removed) are on the disk; false when that fails.
    virtual bool SyncFolder(const std::filesystem::path& folder) = 0;
    /// Puts `from` in the place of `to` in one step; false when it cannot.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Removes `file` if it is there.
    virtual void Remove(const std::filesystem::path& file) = 0;

    /// The file system saves use: the operating system's, unless a test put another in its place.
    static FileSystem& Current();
    /// Makes `system` the one saves use until it is called again (nullptr: the operating system's).
    static void Use(FileSystem* system);
};

}  // namespace engine
