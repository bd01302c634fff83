/*
 * Saves chosen fields of a live component by patching its entry in the authored JSON.
 * SaveAuthoredFields parses the whole file, finds the entry through the object's origin and the
 * component's rank among those of its type, then lets a JsonFieldWriter visit the component
 * through Reflect before the tree is written back. The writer only reads the component's values;
 * what it changes is the parsed tree, which it holds by reference.
 */
#include "engine/assets/AuthoredEdits.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadError.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back to it (1.1, not 1.100000023841858); a whole
// number stays whole where the file had one.
Json Number(float value, const Json& before) {
    // With 2 in the file, 3 is written as 3 and 2.5 as 2.5; with 2.0 or nothing there, it becomes
    // 3.0. The size limit also keeps infinity, which equals its own rounding, out of the cast.
    if (before.is_number_integer() && value == std::round(value) && std::fabs(value) < 2e9f) return static_cast<long long>(value);
    return std::strtod(ShortestText(value).c_str(), nullptr);
}

// Writes the named fields of a Reflectable into its JSON object; other fields are left as they are.
class JsonFieldWriter : public FieldVisitor {
public:
    // Keeps references to `target` and `fields`, so both must outlive the writer.
    JsonFieldWriter(Json& target, std::string prefix, const std::set<std::string>& fields)
        : target(target), prefix(std::move(prefix)), fields(fields) {}

    void Field(const char* name, int& value) override {
        if (Wanted(name)) target[name] = value;
    }
    void Field(const char* name, float& value) override {
        if (Wanted(name)) target[name] = Number(value, target.contains(name) ? target[name] : Json());
    }
    void Field(const char* name, bool& value) override {
        if (Wanted(name)) target[name] = value;
    }
    void Field(const char* name, std::string& value) override {
        if (Wanted(name)) target[name] = value;
    }
    void Field(const char* name, glm::vec3& value) override {
        if (!Wanted(name)) return;
        // Each axis follows the old number at its own index: [1, 2.5, 0] with y set to 3 becomes
        // [1, 3.0, 0].
        const Json before = target.contains(name) && target[name].is_array() ? target[name] : Json::array();
        Json list = Json::array();
        for (int i = 0; i < 3; ++i) list.push_back(Number(value[i], before.size() > static_cast<std::size_t>(i) ? before[i] : Json()));
        target[name] = list;
    }
    // Names are matched by their full path: for "move/speed" the record "move" gets the prefix
    // "move/", and the inner writer then accepts "speed". A record without a wanted field returns
    // early, so no empty object is added for it.
    void Field(const char* name, Reflectable& record) override {
        const std::string inner = prefix + name + "/";
        bool any = false;
        for (const auto& field : fields) any = any || field.rfind(inner, 0) == 0;
        if (!any) return;
        if (!target.contains(name) || !target[name].is_object()) target[name] = Json::object();
        JsonFieldWriter(target[name], inner, fields).Write(record);
    }
    // Values of the kinds below are visited but stay as the file has them.
    void Field(const char*, std::vector<float>&) override {}
    void Field(const char*, std::vector<std::uint32_t>&) override {}
    void Field(const char*, std::vector<std::vector<float>>&) override {}
    void Field(const char*, std::vector<std::string>&) override {}
    void Field(const char*, std::map<std::string, float>&) override {}
    void Field(const char*, ObjectRefBase&) override {}
    void Field(const char*, ObjectRefListBase&) override {}
    void Field(const char*, AssetRefBase&) override {}
    void Field(const char*, AssetRefListBase&) override {}
    void Field(const char*, RecordListBase&) override {}
    void Enum(const char*, int&, const EnumNames&) override {}

    void Write(Reflectable& record) { record.Reflect(*this); }

private:
    bool Wanted(const char* name) const { return fields.count(prefix + name) != 0; }

    Json& target;
    std::string prefix;
    const std::set<std::string>& fields;
};

Json ReadFile(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path);
    if (!in) throw LoadError(file, "", "cannot read the file to save into it");
    try {
        return Json::parse(in);
    } catch (const std::exception& error) {
        throw LoadError(file, "", std::string("cannot save into it: ") + error.what());
    }
}

}  // namespace

std::string SaveAuthoredFields(const std::filesystem::path& assetsRoot, Component& component, const std::set<std::string>& fields) {
    const SceneObject& object = component.GetGameObject();
    const AuthoredOrigin& origin = object.Origin();
    if (origin.file.empty()) throw LoadError(object.Name(), "", "made by code, not from a file: nothing to save into");
    const auto path = assetsRoot / origin.file;
    Json file = ReadFile(path, origin.file);

    // The k-th component of this type on the object is the k-th entry of that type.
    int occurrence = 0;
    for (const auto& other : object.Components()) {
        if (other.get() == &component) break;
        if (other->TypeName() == component.TypeName()) ++occurrence;
    }
    const std::string listPlace = origin.pointer + "/components";
    Json* entry = nullptr;
    // at() throws when the pointer leads nowhere and value() when a type is not a string; either
    // way `entry` stays null and the error below reports it.
    try {
        Json& list = file.at(Json::json_pointer(listPlace));
        // `occurrence` drops only at entries of the right type: starting from 1, the first match
        // sees 1 and is passed over, the second sees 0 and is taken.
        for (std::size_t i = 0; i < list.size() && !entry; ++i)
            if (list[i].is_object() && list[i].value("type", "") == component.TypeName() && occurrence-- == 0) entry = &list[i];
    } catch (const std::exception&) {
    }
    if (!entry) throw LoadError(origin.file, listPlace, "no " + component.TypeName() + " component here any more");
    JsonFieldWriter(*entry, "", fields).Write(component);

    // The text is finished before the file is opened, since opening with trunc empties it: a dump
    // that throws, as on invalid UTF-8, leaves the old content in place.
    std::ostringstream text;
    text << file.dump(2, ' ', true) << '\n';
    std::ofstream out(path, std::ios::trunc);
    // Flushing brings out buffered write errors before success is reported.
    if (!(out << text.str()) || !out.flush()) throw LoadError(origin.file, "", "cannot write the file");
    std::string names;
    for (const auto& field : fields) names += (names.empty() ? "" : ", ") + field;
    return "saved " + component.TypeName() + " " + names + " of " + object.Name() + " to " + origin.file;
}

}  // namespace engine
