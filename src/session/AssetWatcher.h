#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace session {

/// The JSON files under an assets folder and their modification times, looked at again
/// when asked (the window asks about once a second on its frame clock: no thread, no
/// notification service). Only the times are read, never the files.
class AssetWatcher {
public:
    /// Notes the files as they are now.
    explicit AssetWatcher(std::filesystem::path root);

    /// The files, relative to the root, that changed, came or went since the last look.
    std::vector<std::string> Changed();

    /// Takes `path`'s time as it is now (a file the window itself just wrote).
    void Note(const std::string& path);

private:
    std::map<std::string, std::filesystem::file_time_type> Look() const;

    std::filesystem::path root;
    std::map<std::string, std::filesystem::file_time_type> times;
};

}  // namespace session
