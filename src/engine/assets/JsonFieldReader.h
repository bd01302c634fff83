#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"

namespace engine {

class SceneObject;

/// Where the names in a file are looked up while its fields are read.
struct FieldContext {
    /// The file being read, for messages.
    std::string file;
    /// Finds the object named by a reference; null when there is none.
    std::function<SceneObject*(const std::string& name, std::string& problem)> findObject;
    /// Loads the asset at a path; throws LoadError.
    std::function<std::shared_ptr<Asset>(const std::string& path)> loadAsset;
};

/// Fills a Reflectable from one JSON object by field name. A field left out keeps
/// its default; a key that names no field, a value of the wrong type, a dangling
/// reference or a missing asset throws LoadError naming the file and the JSON pointer.
class JsonFieldReader : public FieldVisitor {
public:
    /// Keeps references to `object` and `context`: both must outlive the reader, so
    /// temporaries are refused.
    JsonFieldReader(const nlohmann::json& object, std::string pointer, const FieldContext& context,
                    std::set<std::string> ignoredKeys = {});
    JsonFieldReader(nlohmann::json&& object, std::string pointer, const FieldContext& context,
                    std::set<std::string> ignoredKeys = {}) = delete;
    JsonFieldReader(const nlohmann::json& object, std::string pointer, FieldContext&& context,
                    std::set<std::string> ignoredKeys = {}) = delete;

    /// Visits `target`'s fields, then checks that every key was a field.
    void Read(Reflectable& target);

    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, bool& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, glm::vec3& value) override;
    void Field(const char* name, std::vector<float>& values) override;
    void Field(const char* name, std::vector<std::uint32_t>& values) override;
    void Field(const char* name, std::vector<std::vector<float>>& values) override;
    void Field(const char* name, std::vector<std::string>& values) override;
    void Field(const char* name, std::map<std::string, float>& values) override;
    void Field(const char* name, ObjectRefBase& ref) override;
    void Field(const char* name, ObjectRefListBase& refs) override;
    void Field(const char* name, AssetRefBase& ref) override;
    void Field(const char* name, AssetRefListBase& refs) override;
    void Field(const char* name, Reflectable& record) override;
    void Field(const char* name, RecordListBase& records) override;
    void Enum(const char* name, int& value, const EnumNames& names) override;

    /// Throws LoadError at `place` (a pointer) of this file.
    [[noreturn]] void Fail(const std::string& place, const std::string& problem) const;

private:
    const nlohmann::json* Find(const char* name);
    std::string At(const char* name) const { return pointer + "/" + name; }
    float Number(const nlohmann::json& value, const std::string& place) const;
    void ResolveObject(const nlohmann::json& value, const std::string& place, ObjectRefBase& ref) const;
    void ResolveAsset(const nlohmann::json& value, const std::string& place, AssetRefBase& ref) const;

    const nlohmann::json& object;
    std::string pointer;
    const FieldContext& context;
    std::set<std::string> visited;
};

}  // namespace engine
