// The replay reader: any text is a replay the session can play, or one std::invalid_argument
// naming the file (and its line); what it reads writes back as a text that reads the same.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "session/Replay.h"

namespace {

bool IsSceneName(const std::string& name) {
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    session::ReplayLimits limits;
    limits.levels = 5;
    limits.sceneExists = [](const std::string& name) { return name == "ToolkitDemo"; };
    session::Replay replay;
    try {
        replay = session::Replay::Parse(text, "fuzz.replay", limits);
    } catch (const std::invalid_argument& error) {
        if (std::string(error.what()).rfind("fuzz.replay:", 0) != 0) __builtin_trap();
        return 0;
    }
    // What the session takes as it is: frames within the bound, times it can step by, a screen,
    // a level of the assets, a scene name that is no path.
    if (replay.frameTimes.size() > session::Replay::MaxFrames) __builtin_trap();
    for (float dt : replay.frameTimes)
        if (!(dt > 0 && dt <= 1)) __builtin_trap();
    if (replay.screenWidth < 1 || replay.screenWidth > 16384 || replay.screenHeight < 1 || replay.screenHeight > 16384) __builtin_trap();
    const auto& progress = replay.progress;
    if (progress.levelIndex < 1 || progress.levelIndex > limits.levels || progress.money < 0 || progress.levelsPlayed < 0) __builtin_trap();
    if (!(progress.volume >= 0 && progress.volume <= 1) || (progress.muted != 0 && progress.muted != 1)) __builtin_trap();
    if (!IsSceneName(replay.scene) || (!replay.scene.empty() && replay.scene != "ToolkitDemo")) __builtin_trap();
    // Written out, it reads back the same.
    const std::string written = replay.Text();
    if (session::Replay::Parse(written, "again.replay", limits).Text() != written) __builtin_trap();
    return 0;
}
