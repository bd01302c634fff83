/*
 * Walks a target's fields through the FieldVisitor overloads: Draw has the target call back into
 * Field or Enum, and the widget is drawn during that call. Editable kinds hand their widget's
 * answer to Note, which gathers the changed names; read-only kinds end in Shown and add nothing
 * there. A record is drawn by a second visitor with a longer prefix, whose names are then merged
 * into the outer one.
 */
#include "render/tuning/FieldWidgets.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace render {

namespace {

// ImGui's text box edits a fixed buffer: longer text is cut at this length while it is edited.
constexpr std::size_t textCapacity = 256;

}  // namespace

void FieldWidgets::Note(const char* name, bool changed) {
    if (changed) edited.insert(prefix + name);
}

void FieldWidgets::Shown(const char* name, const char* what) const { ImGui::TextDisabled("%s: %s", name, what); }

void FieldWidgets::Field(const char* name, int& value) { Note(name, ImGui::DragInt(name, &value)); }

void FieldWidgets::Field(const char* name, float& value) {
    // A drag moves by about a hundredth of the value, so small and large fields both tune finely.
    const float speed = std::max(0.001f, std::abs(value) * 0.01f);
    // Bounds of 0 and 0 mean no limits to ImGui. The floor on the speed keeps a field at 0
    // draggable: 0 moves by 0.001 a pixel, 50 by 0.5.
    Note(name, ImGui::DragFloat(name, &value, speed, 0.f, 0.f, "%.3f"));
}

void FieldWidgets::Field(const char* name, bool& value) { Note(name, ImGui::Checkbox(name, &value)); }

void FieldWidgets::Field(const char* name, std::string& value) {
    char buffer[textCapacity] = {};
    // copy adds no terminator, so at most 255 bytes are taken and the zeroed buffer's last byte
    // ends the text.
    value.copy(buffer, sizeof buffer - 1);
    // True only when the text changed, so a longer string stays whole until the user edits it.
    if (ImGui::InputText(name, buffer, sizeof buffer)) {
        value = buffer;
        Note(name, true);
    }
}

void FieldWidgets::Field(const char* name, glm::vec3& value) { Note(name, ImGui::DragFloat3(name, &value.x, 0.01f)); }

void FieldWidgets::Field(const char* name, std::vector<float>&) { Shown(name, "list of numbers"); }
void FieldWidgets::Field(const char* name, std::vector<std::uint32_t>&) { Shown(name, "list of indices"); }
void FieldWidgets::Field(const char* name, std::vector<std::vector<float>>&) { Shown(name, "table of numbers"); }
void FieldWidgets::Field(const char* name, std::vector<std::string>&) { Shown(name, "list of strings"); }
void FieldWidgets::Field(const char* name, std::map<std::string, float>&) { Shown(name, "numbers by name"); }
void FieldWidgets::Field(const char* name, engine::ObjectRefBase& ref) { Shown(name, ref.ExpectedType().c_str()); }
void FieldWidgets::Field(const char* name, engine::ObjectRefListBase&) { Shown(name, "list of objects"); }
void FieldWidgets::Field(const char* name, engine::AssetRefBase& ref) { Shown(name, ref.ExpectedType().c_str()); }
void FieldWidgets::Field(const char* name, engine::AssetRefListBase&) { Shown(name, "list of assets"); }
void FieldWidgets::Field(const char* name, engine::RecordListBase&) { Shown(name, "list of records"); }

void FieldWidgets::Field(const char* name, engine::Reflectable& record) {
    // A closed node must return before TreePop, which pairs only with an open one.
    if (!ImGui::TreeNode(name)) return;
    FieldWidgets inner(prefix + name + "/");
    inner.Draw(record);
    // The inner names already carry the whole path: under prefix "a/", field "c" of record "b"
    // arrives as "a/b/c".
    edited.insert(inner.edited.begin(), inner.edited.end());
    ImGui::TreePop();
}

void FieldWidgets::Enum(const char* name, int& value, const engine::EnumNames& names) {
    for (const auto& [valueName, number] : names.values)
        if (number == value) return Shown(name, valueName.c_str());
    Shown(name, "?");
}

}  // namespace render
