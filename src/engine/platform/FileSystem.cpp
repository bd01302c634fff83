/*
 * Carries out the steps of a save with POSIX calls and holds the process-wide choice of the file
 * system that gets them. A failed step comes back as false, except in Remove, which reports
 * nothing. Current() falls back on the operating system's files while no other object is in use.
 */
#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

// The operating system's files through POSIX calls.
class OperatingSystemFiles final : public FileSystem {
public:
    bool Write(const std::filesystem::path& file, const std::string& text) override {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        bool written = true;
        for (std::size_t done = 0; written && done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            // A write may take only part: if 4 of 10 bytes went, the next call offers the
            // remaining 6. An interrupted call is retried, and other failures end the loop.
            if (n > 0) done += static_cast<std::size_t>(n);
            else written = n < 0 && errno == EINTR;
        }
        // Closing comes first in the test so that it happens after a failed write too; an error it
        // reports also fails the save.
        return ::close(fd) == 0 && written;
    }
    bool SyncFile(const std::filesystem::path& file) override { return Sync(file, O_RDONLY | O_CLOEXEC); }
    bool SyncFolder(const std::filesystem::path& folder) override {
        // A bare file name has an empty parent path, which stands for the working directory.
        return Sync(folder.empty() ? std::filesystem::path(".") : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        return !error;
    }
    void Remove(const std::filesystem::path& file) override {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

private:
    static bool Sync(const std::filesystem::path& path, int flags) {
        const int fd = ::open(path.c_str(), flags);
        if (fd < 0) return false;
        // Some file systems cannot sync a folder (EINVAL): their entries are as safe as they get.
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
        ::close(fd);
        return synced;
    }
};

OperatingSystemFiles operatingSystem;
// Not owned: an object given to Use must outlive its time here.
FileSystem* current = nullptr;

}  // namespace

FileSystem& FileSystem::Current() { return current ? *current : operatingSystem; }

void FileSystem::Use(FileSystem* system) { current = system; }

}  // namespace engine
