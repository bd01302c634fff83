#pragma once

#include <filesystem>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// The platform's key-value stored settings: small values under text keys, kept in
/// one file per application under the user's data directory ($XDG_DATA_HOME, else
/// ~/.local/share, in a folder of the game's own). Save replaces the file through
/// AtomicFile, so neither a crash nor a power loss leaves a half-written store; a save that
/// fails (a full disk) leaves the last good store and no temporary file. A store that
/// cannot be read (not JSON, not a regular file, past the bounds below) is reported on the
/// error log, moved aside (".corrupt") and started empty; an entry that holds no value of its kind is reported and dropped alone. Floats
/// keep NaN and the infinities; text that is not UTF-8 is saved with U+FFFD in its place.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    /// The most a store's file may hold, and how deep its JSON may nest (its entries nest three
    /// deep); a file past either is one that cannot be read.
    static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;
    static constexpr int MaxJsonDepth = 16;

    /// Opens (or starts) the store in `file`.
    explicit KeyValueStore(std::filesystem::path file);
    /// The store's default place for `application`: <data dir>/<application>/settings.json,
    /// or <folder>/settings.json while a folder is set by UseFolder.
    static std::filesystem::path DefaultFile(const std::string& application);
    /// Keeps the stores opened from now on in `folder` instead of the user's data folder
    /// (a player's own profile); an empty path goes back to the data folder.
    static void UseFolder(std::filesystem::path folder);

    void SetInt(const std::string& key, int value) { values[key] = value; }
    void SetFloat(const std::string& key, float value) { values[key] = value; }
    void SetString(const std::string& key, const std::string& value) { values[key] = value; }
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const { return values.count(key) > 0; }
    void DeleteKey(const std::string& key) { values.erase(key); }
    void DeleteAll() { values.clear(); }
    /// Writes the store to its file, atomically; throws std::runtime_error when it cannot.
    void Save() const;

    const std::filesystem::path& File() const { return file; }

private:
    void ReadFile();
    std::filesystem::path file;
    std::map<std::string, Value> values;
};

}  // namespace engine
