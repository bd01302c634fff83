/*
 * Keeps a typed map of int, float and string values in memory and moves it to and from a JSON
 * file. Construction reads the file once; after that the getters and setters touch only the map,
 * and nothing reaches the disk until Save is called. On disk each value is wrapped in a one-member
 * object naming its kind, and ReadEntry and Save must agree on that form. The folder set by
 * UseFolder is shared by the whole process and is consulted by DefaultFile.
 */
#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BoundedFile.h"

namespace engine {

namespace {
// JSON has no NaN or infinities: those floats are stored as these words.
const std::pair<const char*, float> nonFinite[] = {{"NaN", std::numeric_limits<float>::quiet_NaN()},
                                                   {"Infinity", std::numeric_limits<float>::infinity()},
                                                   {"-Infinity", -std::numeric_limits<float>::infinity()}};

// dump would write a NaN or an infinity as null, which ReadEntry refuses, so the value would be
// lost at the next load.
nlohmann::json StoredFloat(float value) {
    if (std::isnan(value)) return nonFinite[0].first;
    if (std::isinf(value)) return value > 0 ? nonFinite[1].first : nonFinite[2].first;
    return value;
}

// One stored entry, or nothing when it does not hold a value of its kind.
std::optional<KeyValueStore::Value> ReadEntry(const nlohmann::json& entry) {
    // Exactly one member makes begin() below valid and the kind unambiguous: {} and {"int": 1,
    // "float": 2} are both refused.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& kind = entry.begin().key();
    const nlohmann::json& value = entry.begin().value();
    if (kind == "int" && value.is_number_integer()) {
        // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64 would turn
        // into -1 and pass the range check.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                                       : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                             value.get<std::int64_t>() > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value.get<std::int64_t>());
    }
    // Whole numbers count too, so {"float": 3} reads as 3.0.
    if (kind == "float" && value.is_number()) {
        const double number = value.get<double>();
        // Checked before the cast, since a double outside float's range has no defined float
        // value: 1e39 is refused. The negated comparison refuses NaN as well.
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(number);
    }
    if (kind == "float" && value.is_string())
        for (const auto& [word, number] : nonFinite)
            if (value.get<std::string>() == word) return number;
    if (kind == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

// A value for a one-line message: long ones cut at a whole character, "…" after.
std::string Shortened(std::string text) {
    constexpr std::size_t most = 80;
    if (text.size() <= most) return text;
    // text[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut steps
    // back: for a three-byte character at bytes 79 to 81, cut goes from 80 to 79 and the character
    // is left out whole.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "…";
}

// Null both for an absent key and for a value of another kind; find, unlike operator[], adds no
// entry.
template <class T>
const T* As(const std::map<std::string, KeyValueStore::Value>& values, const std::string& key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}
std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

// A store already built keeps its path, because the folder is read only when DefaultFile runs.
void KeyValueStore::UseFolder(std::filesystem::path folder) { ChosenFolder() = std::move(folder); }

KeyValueStore::KeyValueStore(std::filesystem::path file) : file(std::move(file)) { ReadFile(); }

std::filesystem::path KeyValueStore::DefaultFile(const std::string& application) {
    if (!ChosenFolder().empty()) return ChosenFolder() / "settings.json";
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local" / "share";
    else base = std::filesystem::temp_directory_path();
    return base / application / "settings.json";
}

// Kinds are not converted: after SetFloat("a", 2), GetInt("a", 7) gives 7.
int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto* v = As<int>(values, key);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto* v = As<float>(values, key);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto* v = As<std::string>(values, key);
    return v ? *v : defaultValue;
}

void KeyValueStore::ReadFile() {
    std::error_code error;
    // With an error_code the check does not throw, and a missing file leaves the store empty
    // without a message.
    if (!std::filesystem::exists(file, error)) return;
    try {
        const auto json = ParseJsonText(ReadBoundedFile(file, MaxFileBytes), MaxJsonDepth);
        if (!json.is_object() || !json.contains("values") || !json.at("values").is_object())
            throw std::runtime_error("expected {\"values\": {...}}");
        // Each entry keeps its kind: {"key": {"int": 3}}, {"float": 0.5}, {"string": "x"}. An entry
        // that holds no value of its kind is dropped alone: the others are kept.
        for (auto it = json.at("values").begin(); it != json.at("values").end(); ++it) {
            if (auto value = ReadEntry(it.value())) values[it.key()] = *value;
            else Log::Error("stored settings " + file.string() + ": the value of \"" + it.key() + "\" could not be read (" +
                            Shortened(it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) + "); dropped");
        }
    } catch (const std::exception& problem) {
        // Entries read before the exception go too, so a failed load never leaves part of a store.
        values.clear();
        auto aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, error);
        Log::Error("stored settings " + file.string() + " could not be read (" + problem.what() + "); moved to " +
                   aside.string() + " and started empty");
    }
}

void KeyValueStore::Save() const {
    nlohmann::json json;
    // Made up front so that an empty store saves as {"values": {}}, which ReadFile accepts;
    // without it the member would be missing and the file treated as unreadable.
    json["values"] = nlohmann::json::object();
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) json["values"][key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) json["values"][key] = {{"float", StoredFloat(*f)}};
        else json["values"][key] = {{"string", std::get<std::string>(value)}};
    }
    // Text that is not UTF-8 is written with U+FFFD in its place rather than losing the whole save.
    AtomicFile::Replace(file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
