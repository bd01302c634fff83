/*
 * Lists the scenes' objects, edits the chosen one and remembers which fields changed until they
 * are saved. In each frame Draw runs ObjectList, where a click calls Select, and then Inspector,
 * whose widgets write into the components and report changed names to Edited. SetNumber takes the
 * same route without a widget. The names are kept by component index, so they hold only for the
 * current selection and while its components keep their order.
 */
#include "render/tuning/TuningPanel.h"

#include <imgui.h>

#include "engine/assets/AuthoredEdits.h"
#include "engine/assets/LoadError.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "render/tuning/FieldWidgets.h"

namespace render {

namespace {

// The panel's text against the game's large UI font.
constexpr float fontScale = 0.55f;

// Sets one number field by name, the way its widget would.
class NumberSetter : public engine::FieldVisitor {
public:
    // Keeps a reference to the name, which must outlive the setter.
    NumberSetter(const std::string& field, float value) : field(field), value(value) {}
    bool found = false;

    void Field(const char* name, int& target) override { Set(name, target); }
    void Field(const char* name, float& target) override { Set(name, target); }
    void Field(const char*, bool&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, glm::vec3&) override {}
    void Field(const char*, std::vector<float>&) override {}
    void Field(const char*, std::vector<std::uint32_t>&) override {}
    void Field(const char*, std::vector<std::vector<float>>&) override {}
    void Field(const char*, std::vector<std::string>&) override {}
    void Field(const char*, std::map<std::string, float>&) override {}
    void Field(const char*, engine::ObjectRefBase&) override {}
    void Field(const char*, engine::ObjectRefListBase&) override {}
    void Field(const char*, engine::AssetRefBase&) override {}
    void Field(const char*, engine::AssetRefListBase&) override {}
    // Records are not entered, so a number inside one is not found.
    void Field(const char*, engine::Reflectable&) override {}
    void Field(const char*, engine::RecordListBase&) override {}
    void Enum(const char*, int&, const engine::EnumNames&) override {}

private:
    template <class T>
    void Set(const char* name, T& target) {
        if (field != name) return;
        // For an int field the cast drops the fraction: 2.9 sets 2.
        target = static_cast<T>(value);
        found = true;
    }
    const std::string& field;
    float value;
};

std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    // Climbs to the root, putting each parent in front: C under B under A gives "A/B/C".
    for (auto* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace

TuningPanel::TuningPanel(std::filesystem::path assetsRoot, Saved saved) : assetsRoot(std::move(assetsRoot)), saved(std::move(saved)) {}

void TuningPanel::Select(engine::SceneObject* object) {
    selected = object ? object->weak_from_this() : std::weak_ptr<engine::SceneObject>();
    // The indices belong to the former object; kept, they would mark fields of the new one for
    // saving.
    edits.clear();
    message.clear();
}

engine::SceneObject* TuningPanel::Selected() const {
    auto object = selected.lock();
    // An object can be marked destroyed while something still owns it, so both are checked. The
    // lock ends with this call: use the pointer at once and do not store it.
    return object && !object->IsDestroyed() ? object.get() : nullptr;
}

void TuningPanel::Edited(std::size_t index, const std::set<std::string>& fields) {
    // Inspector calls this in every frame, mostly with nothing changed. Without this return,
    // edits[index] would make an empty entry and Save would no longer see that nothing was edited.
    if (fields.empty()) return;
    edits[index].insert(fields.begin(), fields.end());
}

bool TuningPanel::SetNumber(const std::string& type, const std::string& field, float value) {
    auto* object = Selected();
    if (!object) return false;
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->TypeName() != type) continue;
        NumberSetter setter(field, value);
        components[i]->Reflect(setter);
        if (setter.found) Edited(i, {field});
        // The first component of the type decides, even when it lacks the field; later ones are
        // not tried.
        return setter.found;
    }
    return false;
}

std::string TuningPanel::Save() {
    auto* object = Selected();
    if (!object) return message = "no object chosen";
    if (edits.empty()) return message = "nothing edited on " + object->Name();
    std::string said, written;
    try {
        for (const auto& [index, fields] : edits) said += (said.empty() ? "" : "; ") + engine::SaveAuthoredFields(assetsRoot, *object->Components()[index], fields);
        written = object->Origin().file;
        // Reached only when all components were saved. A LoadError skips it, so the edits stay for
        // another try, the error becomes the line shown and `written` stays empty.
        edits.clear();
    } catch (const engine::LoadError& error) {
        said = error.what();
    }
    // The callback is optional, and calling an empty std::function throws.
    if (saved) saved(said, written);
    return message = said;
}

bool TuningPanel::Covers(glm::vec2 point) const {
    // The corners outlast closing, hence the test of `open`. The right and bottom edges are
    // outside: a panel from x 100 to 500 covers 100 but not 500.
    return open && point.x >= shownMin.x && point.y >= shownMin.y && point.x < shownMax.x && point.y < shownMax.y;
}

void TuningPanel::Draw(const engine::SceneManager& scenes) {
    if (!open) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Applied only at the window's first appearance, so the user can move and resize it
    // afterwards. On a display 1000 wide it spans 550 to 970.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.55f, display.y * 0.05f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.42f, display.y * 0.9f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Tuning", &open)) {
        ImGui::SetWindowFontScale(fontScale);
        const ImVec2 corner = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
        shownMin = {corner.x, corner.y};
        shownMax = {corner.x + extent.x, corner.y + extent.y};
        ObjectList(scenes);
        // Asked after the list is drawn, so a click there shows the new object in the same frame.
        if (auto* object = Selected()) Inspector(*object);
    }
    // ImGui needs End even when Begin returned false for a collapsed window.
    ImGui::End();
}

void TuningPanel::ObjectList(const engine::SceneManager& scenes) {
    ImGui::InputText("filter", filter, sizeof filter);
    ImGui::BeginChild("objects", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.35f), true);
    const std::string wanted = filter;
    for (int s = 0; s < scenes.SceneCount(); ++s)
        for (const auto& object : scenes.GetSceneAt(s)->Objects()) {
            if (object->IsDestroyed()) continue;
            const std::string path = PathOf(*object);
            // The filter is a case-sensitive part of the whole path, so a parent's name also keeps
            // its children in the list.
            if (!wanted.empty() && path.find(wanted) == std::string::npos) continue;
            // The address serves as ID, so objects with equal paths stay separate rows.
            ImGui::PushID(object.get());
            if (ImGui::Selectable(path.c_str(), object.get() == Selected())) Select(object.get());
            ImGui::PopID();
        }
    ImGui::EndChild();
}

void TuningPanel::Inspector(engine::SceneObject& object) {
    const auto& origin = object.Origin();
    ImGui::Text("%s", PathOf(object).c_str());
    ImGui::TextDisabled("%s", origin.file.empty() ? "made by code" : (origin.file + " " + origin.pointer).c_str());
    // Stands above the message, so the outcome of a click is shown in the same frame.
    if (ImGui::Button("Save")) Save();
    if (!message.empty()) ImGui::TextWrapped("%s", message.c_str());
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The index keeps the widgets of two components of the same type apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::CollapsingHeader(components[i]->TypeName().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // Made anew for each component and frame, so it reports only this frame's changes;
            // `edits` gathers them over time.
            FieldWidgets widgets;
            widgets.Draw(*components[i]);
            Edited(i, widgets.Edited());
        }
        ImGui::PopID();
    }
}

}  // namespace render
