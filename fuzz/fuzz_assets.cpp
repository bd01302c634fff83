// The asset and scene loader, through the session's own start: the input replaces one file
// of a copy of assets/. Its first line names the file ("scenes/Level1.json"), the rest is
// the file's new text. A bad file must be a LoadError of one line; a file that passes must
// start and run a few frames without an error (what the loader lets through, the game must take).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "session/Session.h"

namespace fs = std::filesystem;

namespace {

fs::path root;
std::set<std::string> files;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = fs::temp_directory_path() / ("hole-fuzz-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_ASSETS_DIR, root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.insert(fs::relative(entry.path(), root).string());
    std::atexit([] { fs::remove_all(root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    if (newline == std::string::npos || !files.count(input.substr(0, newline))) return 0;
    const fs::path target = root / input.substr(0, newline);
    const std::string original = Slurp(target);
    Put(target, input.substr(newline + 1));

    session::Options options;
    options.assets = root.string();
    options.seconds = 0.2;
    try {
        // The file alone first, as the loader reads it (most inputs stop here, quickly); a file
        // that passes is then taken by a whole session: checked with everything, started and run.
        {
            engine::AssetDatabase assets(root);
            const std::string path = input.substr(0, newline);
            if (path.rfind("scenes/", 0) == 0) engine::SceneFile::Check(assets, path);
            else if (path != "build.json") assets.Load(path);
        }
        session::Session run(options);
        run.Start();
        while (!run.Finished()) run.Step(1.f / 30.f);
    } catch (const engine::LoadError& error) {
        // Rejected: with one line that names a file.
        const std::string message = error.what();
        if (message.find('\n') != std::string::npos || message.find(".json") == std::string::npos) __builtin_trap();
    }
    Put(target, original);
    return 0;
}
