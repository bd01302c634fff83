#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {
class IPersistency;
class StoredSettingsPersistency;
}

namespace session {

/// What of the player's progress outlives a run: the money, the three upgrade levels,
/// the level to play next, the levels won so far, the best stars of each, the first-time
/// hints already seen and the sound's volume and mute. Defaults are a fresh game.
struct Progress {
    int money = 0;
    float holeSpeedLevel = 0;
    float holeSizeLevel = 0;
    float collectPhaseTimeLevel = 0;
    /// Build index of the level to play next, 1 … the number of levels.
    int levelIndex = 1;
    /// Levels won so far, at most MaxLevelsPlayed: the game counts on from it.
    int levelsPlayed = 0;
    static constexpr int MaxLevelsPlayed = 999'999'999;
    std::vector<std::string> hintsSeen;
    /// The best stars (0 … 3) of levels 1, 2, … in the order played.
    std::vector<int> stars;
    /// Master volume, 0 … 1, and whether sound is muted.
    float volume = 0.8f;
    int muted = 0;

    bool operator==(const Progress&) const = default;

    /// Reads the progress kept in `store`; a value missing stays at its default, and a
    /// value that cannot be used (another kind, out of range) is dropped alone and told
    /// to `problem` in one line. `levels` bounds the level index.
    static Progress Read(TavixToolbox::Runtime::TavixToolboxAssembly::StoredSettingsPersistency& store, int levels,
                         const std::function<void(const std::string&)>& problem);
    /// Writes every field into `store` (the caller saves it).
    void Write(TavixToolbox::Runtime::TavixToolboxAssembly::IPersistency& store) const;
    /// Removes every key of the progress from `store` (the caller saves it).
    static void Clear(TavixToolbox::Runtime::TavixToolboxAssembly::StoredSettingsPersistency& store);

    /// Every field under its store key, as JSON values (the trace).
    nlohmann::json Json() const;
    /// The names and values as text, one "NAME VALUE" pair each, in a fixed order (replay files).
    std::vector<std::pair<std::string, std::string>> Fields() const;
    /// Sets the field `name` from `value`; `levels` bounds the level index. Returns what is
    /// wrong when there is no such field or the value lies outside its range (naming the range),
    /// else "".
    std::string SetField(const std::string& name, const std::string& value, int levels = std::numeric_limits<int>::max());
};

}  // namespace session
