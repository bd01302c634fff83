#include "engine/platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::string Size(std::size_t bytes) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    return bytes % mebibyte == 0 ? std::to_string(bytes / mebibyte) + " MiB" : std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a pipe with no writer returns at once; the kind of file is
    // asked of the open descriptor, so that it cannot change between the question and the read.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) throw FileReadError(std::strerror(errno));
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) throw FileReadError(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) throw FileReadError("is a directory");
    if (!S_ISREG(status.st_mode)) throw FileReadError("is not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) throw FileReadError("is larger than " + Size(maxBytes));
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    // A file growing while it is read is still held to the bound.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileReadError(std::strerror(errno));
        if (got == 0) return text;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) throw FileReadError("is larger than " + Size(maxBytes));
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace engine
