#include "engine/platform/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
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

void KeyValueStore::UseFolder(std::filesystem::path folder) { ChosenFolder() = std::move(folder); }

KeyValueStore::KeyValueStore(std::filesystem::path file) : file(std::move(file)) { ReadFile(); }

std::filesystem::path KeyValueStore::DefaultFile(const std::string& application) {
    if (!ChosenFolder().empty()) return ChosenFolder() / "settings.json";
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local" / "share";
    else base = std::filesystem::temp_directory_path();
    return base / application / "settings.json";
}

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
    if (!std::filesystem::exists(file, error)) return;
    try {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto json = nlohmann::json::parse(text.str());
        // Each entry keeps its kind: {"key": {"int": 3}}, {"float": 0.5}, {"string": "x"}.
        for (auto it = json.at("values").begin(); it != json.at("values").end(); ++it) {
            const auto& entry = it.value();
            if (entry.contains("int")) values[it.key()] = entry.at("int").get<int>();
            else if (entry.contains("float")) values[it.key()] = entry.at("float").get<float>();
            else values[it.key()] = entry.at("string").get<std::string>();
        }
    } catch (const std::exception& problem) {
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
    json["values"] = nlohmann::json::object();
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) json["values"][key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) json["values"][key] = {{"float", *f}};
        else json["values"][key] = {{"string", std::get<std::string>(value)}};
    }
    std::filesystem::create_directories(file.parent_path());
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2);
        out.flush();
        if (!out) throw std::runtime_error("could not write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw std::runtime_error("could not replace " + file.string() + ": " + error.message());
}

}  // namespace engine
