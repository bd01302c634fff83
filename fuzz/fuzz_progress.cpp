// Kept progress: any bytes as the stored settings file. The store reads it or sets it aside with
// one line; the progress read from it is one the game can use; what is saved reads back the same.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/StoredSettingsPersistency.h"
#include "session/Progress.h"

namespace fs = std::filesystem;
using TavixToolbox::Runtime::TavixToolboxAssembly::StoredSettingsPersistency;

namespace {

constexpr int levels = 3;

session::Progress ReadProgress(const fs::path& file, int& problems) {
    StoredSettingsPersistency store(std::make_shared<engine::KeyValueStore>(file));
    return session::Progress::Read(store, levels, [&](const std::string& line) {
        if (line.find('\n') != std::string::npos) __builtin_trap();
        ++problems;
    });
}

bool Usable(const session::Progress& p) {
    auto level = [](float value) { return std::isfinite(value) && value >= 0 && value <= 1e6f; };
    return p.money >= 0 && p.levelIndex >= 1 && p.levelIndex <= levels && p.levelsPlayed >= 0 &&
           p.levelsPlayed <= session::Progress::MaxLevelsPlayed && level(p.holeSpeedLevel) && level(p.holeSizeLevel) &&
           level(p.collectPhaseTimeLevel) && p.volume >= 0 && p.volume <= 1 && (p.muted == 0 || p.muted == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("hole-fuzz-progress-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    int lines = 0;
    const auto counted = engine::Log::Lines().Subscribe([&](const engine::LogLine& line) {
        if (line.text.find('\n') != std::string::npos) __builtin_trap();
        ++lines;
    });
    int problems = 0;
    const session::Progress progress = ReadProgress(file, problems);
    // A file set aside is told once; a file read is kept where it was.
    if (fs::exists(fs::path(file) += ".corrupt") && (lines != 1 || fs::exists(file))) __builtin_trap();
    if (!Usable(progress)) __builtin_trap();

    // Saved and read again, it is the same progress, told without a problem.
    {
        StoredSettingsPersistency store(std::make_shared<engine::KeyValueStore>(dir / "saved.json"));
        progress.Write(store);
        store.Save();
    }
    int again = 0;
    if (!(ReadProgress(dir / "saved.json", again) == progress) || again != 0) __builtin_trap();
    counted.Dispose();
    return 0;
}
