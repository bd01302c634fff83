#pragma once

#include <set>
#include <string>

#include "engine/core/Reflect.h"

namespace render {

/// Draws one Dear ImGui widget per authored field of a Reflectable and writes what the user
/// changes straight into the field: numbers, booleans, text and vectors are edited, records
/// open as tree nodes, the rest (references, lists, enumerations) is shown by name only.
/// Call inside an ImGui window; the names of the fields changed in this frame are in Edited,
/// a record's field as "record/field" (the form SaveAuthoredFields takes).
class FieldWidgets : public engine::FieldVisitor {
public:
    explicit FieldWidgets(std::string prefix = "") : prefix(std::move(prefix)) {}

    void Draw(engine::Reflectable& target) { target.Reflect(*this); }
    const std::set<std::string>& Edited() const { return edited; }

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
    void Field(const char* name, engine::ObjectRefBase& ref) override;
    void Field(const char* name, engine::ObjectRefListBase& refs) override;
    void Field(const char* name, engine::AssetRefBase& ref) override;
    void Field(const char* name, engine::AssetRefListBase& refs) override;
    void Field(const char* name, engine::Reflectable& record) override;
    void Field(const char* name, engine::RecordListBase& records) override;
    void Enum(const char* name, int& value, const engine::EnumNames& names) override;

private:
    void Note(const char* name, bool changed);
    void Shown(const char* name, const char* what) const;

    std::string prefix;
    std::set<std::string> edited;
};

}  // namespace render
