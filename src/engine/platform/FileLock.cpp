#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FileLock::FileLock(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    busy = errno == EWOULDBLOCK;
    ::close(fd);
    fd = -1;
}

FileLock::~FileLock() {
    // Closing the last descriptor of the open file lets the lock go.
    if (fd >= 0) ::close(fd);
}

}  // namespace engine
