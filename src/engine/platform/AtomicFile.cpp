#include "engine/platform/AtomicFile.h"

#include <stdexcept>
#include <system_error>

#include "engine/platform/FileSystem.h"

namespace engine::AtomicFile {

void Replace(const std::filesystem::path& file, const std::string& text) {
    FileSystem& disk = FileSystem::Current();
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("could not make the folder " + folder.string() + ": " + error.message());
    auto temporary = file;
    temporary += ".tmp";
    // The temporary file and its name on the disk before it replaces anything: a rename that
    // reached the disk ahead of the contents would leave an empty store after a power loss.
    if (!disk.Write(temporary, text) || !disk.SyncFile(temporary) || !disk.SyncFolder(folder)) {
        // A full disk: the file keeps its last good contents, and no partial copy is left beside it.
        disk.Remove(temporary);
        throw std::runtime_error("could not write " + temporary.string());
    }
    if (!disk.Rename(temporary, file)) {
        disk.Remove(temporary);
        throw std::runtime_error("could not replace " + file.string());
    }
    // Until the folder is synced the rename itself may still be lost.
    if (!disk.SyncFolder(folder)) throw std::runtime_error("could not sync the folder of " + file.string());
}

}  // namespace engine::AtomicFile
