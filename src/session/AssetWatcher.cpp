/*
 * Polls a folder tree for JSON files and finds differences by comparing a fresh map of paths and
 * times with the one kept from the last look. Changed replaces the kept map, while Note overwrites
 * one entry so that the next comparison passes over that write.
 */
#include "session/AssetWatcher.h"

namespace session {

// Look reads the member root, so root must stay declared before times.
AssetWatcher::AssetWatcher(std::filesystem::path root) : root(std::move(root)), times(Look()) {}

std::map<std::string, std::filesystem::file_time_type> AssetWatcher::Look() const {
    std::map<std::string, std::filesystem::file_time_type> found;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".json" || !it->is_regular_file(error)) continue;
        // A file whose time can't be read is left out.
        const auto time = it->last_write_time(error);
        if (!error) found[it->path().lexically_relative(root).generic_string()] = time;
    }
    return found;
}

std::vector<std::string> AssetWatcher::Changed() {
    auto now = Look();
    std::vector<std::string> changed;
    for (const auto& [path, time] : now) {
        auto before = times.find(path);
        if (before == times.end() || before->second != time) changed.push_back(path);
    }
    for (const auto& [path, time] : times)
        if (!now.count(path)) changed.push_back(path);
    times = std::move(now);
    return changed;
}

void AssetWatcher::Note(const std::string& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(root / path, error);
    if (!error) times[path] = time;
}

}  // namespace session
