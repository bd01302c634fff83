#pragma once

#include <filesystem>

namespace engine {

/// An advisory lock on a file (flock), held while the object lives: another process that asks
/// for the same lock meanwhile is refused. The lock ends with the process, however it ends.
class FileLock {
public:
    /// Takes the lock on the file `path` (made, with its folder, when missing) without waiting.
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Whether another process holds the lock, so that this one was not taken. A lock that
    /// cannot be asked for at all (a folder that takes no files) is not busy: nothing else holds it.
    bool Busy() const { return busy; }

private:
    int fd = -1;
    bool busy = false;
};

}  // namespace engine
