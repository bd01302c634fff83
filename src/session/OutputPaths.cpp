#include "session/OutputPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"

namespace session {

namespace fs = std::filesystem;

namespace {

struct NamedFile {
    std::string option;
    std::string path;
    // Written beside and renamed into place: only a regular file (or none) may stand there.
    bool replaced = false;
};

// What a path names, to tell when two paths are one file: the device and inode of a file that
// exists, else the path made absolute with its links and dots resolved. Devices and pipes (a
// trace to /dev/null and a report to /dev/null) may be shared; as inputs they are refused when read.
std::optional<std::string> Identity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return std::nullopt;
        return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    }
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? std::nullopt : std::optional<std::string>(resolved.string());
}

void CheckFolderOf(const NamedFile& output) {
    auto fail = [&](const std::string& problem) {
        throw std::invalid_argument(output.option + " " + Quoted(output.path) + ": " + problem);
    };
    std::error_code error;
    const auto status = fs::status(output.path, error);
    if (fs::is_directory(status)) fail("is a folder, not a file");
    if (output.replaced && fs::exists(status) && !fs::is_regular_file(status)) fail("is not a regular file");
    fs::path folder = fs::path(output.path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, error)) fail("the folder " + Quoted(folder.string()) + " does not exist");
    // A file written in place needs only itself writable; a new one, or one put in place by a rename, its folder.
    if (fs::exists(status) && !output.replaced) {
        if (::access(output.path.c_str(), W_OK) != 0) fail("cannot be written");
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        fail("the folder " + Quoted(folder.string()) + " takes no new files");
    }
}

}  // namespace

void CheckOutputPaths(const Options& options) {
    std::error_code error;
    if (options.keepProgress && !options.profile.empty() && fs::exists(options.profile, error) &&
        !fs::is_directory(options.profile, error))
        throw std::invalid_argument("--profile " + Quoted(options.profile) + ": is a file, not a folder");

    std::vector<NamedFile> outputs;
    if (!options.trace.empty() && options.trace != "-") outputs.push_back({"--trace", options.trace});
    if (!options.report.empty()) outputs.push_back({"--report", options.report});
    if (!options.record.empty()) outputs.push_back({"--record", options.record, true});
    if (!options.screenshot.empty()) outputs.push_back({"--screenshot", options.screenshot});
    std::vector<NamedFile> inputs;
    if (!options.script.empty()) inputs.push_back({"--script", options.script});
    if (!options.replay.empty()) inputs.push_back({"--replay", options.replay});
    if (options.keepProgress) {
        const fs::path store = options.profile.empty() ? engine::KeyValueStore::DefaultFile("hole") : fs::path(options.profile) / "settings.json";
        inputs.push_back({"the kept progress", store.string()});
    }

    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& output = outputs[i];
        if (const auto identity = Identity(output.path)) {
            auto clash = [&](const NamedFile& other, const char* what) {
                if (Identity(other.path) == identity)
                    throw std::invalid_argument(output.option + " " + Quoted(output.path) + " is the file of " + other.option +
                                                ": an output may not be " + what);
            };
            for (const auto& input : inputs) clash(input, "an input");
            for (std::size_t k = 0; k < i; ++k) clash(outputs[k], "another output");
        }
        CheckFolderOf(output);
    }
}

}  // namespace session
