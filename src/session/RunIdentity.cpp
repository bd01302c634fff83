/*
 * Names the executable and the assets of a run by digests written as sixteen hexadecimal digits.
 * Build, Assets and File each feed a fresh Digest, and the text is what gets stored in a replay
 * and compared later, so a change to the hashing makes older recordings look different.
 */
#include "session/RunIdentity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace session::RunIdentity {

namespace {

// FNV-1a, 64 bits: no security asked of it, only that a change shows.
struct Digest {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const char* data, std::size_t size) {
        // The cast gives the same digest whether char is signed or not; the product wraps at 64
        // bits.
        for (std::size_t i = 0; i < size; ++i) value = (value ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    }
    bool AddFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        // Read in blocks, so a file's size does not matter; the last, shorter block counts through
        // gcount.
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) Add(buffer, static_cast<std::size_t>(in.gcount()));
        return true;
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
        return text;
    }
};

}  // namespace

std::string Build() {
    Digest digest;
    return digest.AddFile("/proc/self/exe") ? digest.Hex() : "unknown";
}

std::string Assets(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), root));
    // Directory order is unspecified; sorting makes equal folders give equal digests.
    std::sort(files.begin(), files.end());
    Digest digest;
    for (const auto& file : files) {
        const std::string name = file.generic_string();
        // The extra byte is the terminating null, which keeps file "a" holding "bc" apart from
        // file "ab" holding "c".
        digest.Add(name.c_str(), name.size() + 1);
        digest.AddFile(root / file);
    }
    return digest.Hex();
}

std::string File(const std::filesystem::path& path) {
    Digest digest;
    return digest.AddFile(path) ? digest.Hex() : std::string(16, '0');
}

}  // namespace session::RunIdentity
