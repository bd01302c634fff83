/*
 * Fills an object by letting it drive the reading: Read calls the target's Reflect, which calls
 * back a Field or Enum overload with each field's name and storage. The overload looks the key up
 * through Find, checks the value's type and writes it. Find also records the name, and Read
 * afterwards compares the file's keys with those records to catch misspelt ones. Nested records
 * get their own reader with a longer pointer and the same context, so a fault deep inside still
 * names its full place. Values are written as they are visited, so a throw can leave the target
 * partly filled.
 */
#include "engine/assets/JsonFieldReader.h"

#include "engine/assets/Asset.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/assets/LoadError.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
std::string Kind(const nlohmann::json& value) { return value.type_name(); }
}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string pointer, const FieldContext& context,
                                 std::set<std::string> ignoredKeys)
    : object(object), pointer(std::move(pointer)), context(context), visited(std::move(ignoredKeys)) {}

// The pointer of the top-level object is the empty string, shown as "/" so the message still has a
// place.
void JsonFieldReader::Fail(const std::string& place, const std::string& problem) const {
    throw LoadError(context.file, place.empty() ? "/" : place, problem);
}

void JsonFieldReader::Read(Reflectable& target) {
    // Also covers nested records: a record written as null fails here, whereas a single reference
    // accepts null.
    if (!object.is_object()) Fail(pointer, "expected an object, found " + Kind(object));
    try {
        target.Reflect(*this);
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& error) {
        // A record that rejects its own values (a curve out of order, a mesh index past the end).
        Fail(pointer, error.what());
    }
    // Must follow Reflect, since the visited set is complete only once the target has named its
    // fields.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!visited.count(it.key())) Fail(pointer + "/" + it.key(), "unknown field \"" + it.key() + "\"");
}

// The name is recorded even when the key is absent. A key whose value is null is found and
// returned, so it reaches the caller's type check rather than counting as left out. The pointer
// refers into the parsed document.
const nlohmann::json* JsonFieldReader::Find(const char* name) {
    visited.insert(name);
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

float JsonFieldReader::Number(const nlohmann::json& value, const std::string& place) const {
    return ReadFloat(value, context.file, place);
}

// ReadWhole checks the int range before the cast narrows the value. A number written as 3.0 is
// refused, because the parser stores it as floating point.
void JsonFieldReader::Field(const char* name, int& value) {
    if (auto* v = Find(name)) value = static_cast<int>(ReadWhole(*v, context.file, At(name), INT32_MIN, INT32_MAX));
}

void JsonFieldReader::Field(const char* name, float& value) {
    if (auto* v = Find(name)) value = Number(*v, At(name));
}

void JsonFieldReader::Field(const char* name, bool& value) {
    if (auto* v = Find(name)) {
        if (!v->is_boolean()) Fail(At(name), "expected true or false, found " + Kind(*v));
        value = v->get<bool>();
    }
}

void JsonFieldReader::Field(const char* name, std::string& value) {
    if (auto* v = Find(name)) {
        if (!v->is_string()) Fail(At(name), "expected a string, found " + Kind(*v));
        value = v->get<std::string>();
    }
}

void JsonFieldReader::Field(const char* name, glm::vec3& value) {
    if (auto* v = Find(name)) value = ReadVector3(*v, context.file, At(name));
}

// An authored list replaces the default one instead of extending it. Each element has its index in
// the pointer, so a bad third entry of "sizes" is reported at "/sizes/2".
void JsonFieldReader::Field(const char* name, std::vector<float>& values) {
    if (auto* v = Find(name)) {
        if (!v->is_array()) Fail(At(name), "expected a list of numbers, found " + Kind(*v));
        values.clear();
        values.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) values.push_back(Number((*v)[i], At(name) + "/" + std::to_string(i)));
    }
}

// The upper bound is the full unsigned 32-bit range, so 4294967295 is accepted, while -1 and
// 4294967296 are refused before the cast could wrap them.
void JsonFieldReader::Field(const char* name, std::vector<std::uint32_t>& values) {
    if (auto* v = Find(name)) {
        if (!v->is_array()) Fail(At(name), "expected a list of indices, found " + Kind(*v));
        values.clear();
        values.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i)
            values.push_back(static_cast<std::uint32_t>(
                ReadWhole((*v)[i], context.file, At(name) + "/" + std::to_string(i), 0, UINT32_MAX, "an index")));
    }
}

// Rows may differ in length; nothing here requires a rectangular table.
void JsonFieldReader::Field(const char* name, std::vector<std::vector<float>>& values) {
    if (auto* v = Find(name)) {
        if (!v->is_array()) Fail(At(name), "expected a list of lists of numbers, found " + Kind(*v));
        // Creates one empty row per authored row, so the inner loop can append to values[i]
        // directly and no default row remains.
        values.assign(v->size(), {});
        for (std::size_t i = 0; i < v->size(); ++i) {
            const auto& row = (*v)[i];
            const std::string place = At(name) + "/" + std::to_string(i);
            if (!row.is_array()) Fail(place, "expected a list of numbers, found " + Kind(row));
            for (std::size_t j = 0; j < row.size(); ++j) values[i].push_back(Number(row[j], place + "/" + std::to_string(j)));
        }
    }
}

void JsonFieldReader::Field(const char* name, std::vector<std::string>& values) {
    if (auto* v = Find(name)) {
        if (!v->is_array()) Fail(At(name), "expected a list of strings, found " + Kind(*v));
        values.clear();
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_string()) Fail(At(name) + "/" + std::to_string(i), "expected a string");
            values.push_back((*v)[i].get<std::string>());
        }
    }
}

// Unlike the lists, the map is not cleared: authored entries are merged over the defaults. With
// defaults a=1, b=2 and a file giving b=5, the result is a=1, b=5.
void JsonFieldReader::Field(const char* name, std::map<std::string, float>& values) {
    if (auto* v = Find(name)) {
        if (!v->is_object()) Fail(At(name), "expected an object of numbers, found " + Kind(*v));
        for (auto it = v->begin(); it != v->end(); ++it) values[it.key()] = Number(it.value(), At(name) + "/" + it.key());
    }
}

// Null leaves the reference as it was. Otherwise two lookups must succeed: the name has to be
// found, and the reference has to accept the object found, which fails when it lacks the expected
// component.
void JsonFieldReader::ResolveObject(const nlohmann::json& value, const std::string& place, ObjectRefBase& ref) const {
    if (value.is_null()) return;
    if (!value.is_string()) Fail(place, "expected the name of an object, found " + Kind(value));
    const auto objectName = value.get<std::string>();
    std::string problem;
    // A context without a finder gives no target. A finder may explain its refusal through
    // problem, as the asset loader does, and that text then replaces the general message.
    SceneObject* target = context.findObject ? context.findObject(objectName, problem) : nullptr;
    if (!target) Fail(place, problem.empty() ? "no object named \"" + objectName + "\"" : problem);
    if (!ref.Assign(target)) Fail(place, "object \"" + objectName + "\" has no " + ref.ExpectedType() + " component");
}

void JsonFieldReader::Field(const char* name, ObjectRefBase& ref) {
    if (auto* v = Find(name)) ResolveObject(*v, At(name), ref);
}

void JsonFieldReader::Field(const char* name, ObjectRefListBase& refs) {
    if (auto* v = Find(name)) {
        if (!v->is_array()) Fail(At(name), "expected a list of object names, found " + Kind(*v));
        refs.Clear();
        // Append runs before the null check inside ResolveObject, so a null entry is appended too
        // and not skipped.
        for (std::size_t i = 0; i < v->size(); ++i) ResolveObject((*v)[i], At(name) + "/" + std::to_string(i), refs.Append());
    }
}

void JsonFieldReader::Field(const char* name, AssetRefBase& ref) {
    if (auto* v = Find(name)) ResolveAsset(*v, At(name), ref);
}

void JsonFieldReader::Field(const char* name, AssetRefListBase& refs) {
    if (auto* v = Find(name)) {
        if (!v->is_array()) Fail(At(name), "expected a list of asset paths, found " + Kind(*v));
        refs.Clear();
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string place = At(name) + "/" + std::to_string(i);
            // A single reference may be null (none); an element of a list may not.
            if ((*v)[i].is_null()) Fail(place, "expected the path of an asset, found null");
            ResolveAsset((*v)[i], place, refs.Append());
        }
    }
}

// May load the other file, and whatever that one refers to, before returning.
void JsonFieldReader::ResolveAsset(const nlohmann::json& value, const std::string& place, AssetRefBase& ref) const {
    if (value.is_null()) return;
    if (!value.is_string()) Fail(place, "expected the path of an asset, found " + Kind(value));
    std::shared_ptr<Asset> asset;
    try {
        asset = context.loadAsset(value.get<std::string>());
    } catch (const MissingAssetError& missing) {
        Fail(place, "no asset file \"" + missing.path + "\"");
    }
    // A null asset is accepted by Assign, so after a refusal there is an asset whose type can be
    // named.
    if (!ref.Assign(asset))
        Fail(place, "\"" + value.get<std::string>() + "\" is a " + asset->TypeName() + ", expected a " + ref.ExpectedType());
}

// The child reader starts with no ignored keys, so "type" inside a record is an unknown field
// unless the record declares it.
void JsonFieldReader::Field(const char* name, Reflectable& record) {
    if (auto* v = Find(name)) JsonFieldReader(*v, At(name), context).Read(record);
}

// Each record is read in place into the element just appended, starting from that element's
// defaults.
void JsonFieldReader::Field(const char* name, RecordListBase& records) {
    if (auto* v = Find(name)) {
        if (!v->is_array()) Fail(At(name), "expected a list of records, found " + Kind(*v));
        records.Clear();
        for (std::size_t i = 0; i < v->size(); ++i)
            JsonFieldReader((*v)[i], At(name) + "/" + std::to_string(i), context).Read(records.Append());
    }
}

// Names are compared exactly, case included, and the first match wins. If none matches, the value
// is untouched and the error lists the accepted names.
void JsonFieldReader::Enum(const char* name, int& value, const EnumNames& names) {
    if (auto* v = Find(name)) {
        if (!v->is_string()) Fail(At(name), "expected the name of a value, found " + Kind(*v));
        const auto text = v->get<std::string>();
        for (auto& [valueName, number] : names.values)
            if (valueName == text) {
                value = number;
                return;
            }
        std::string known;
        for (auto& entry : names.values) known += (known.empty() ? "" : ", ") + entry.first;
        Fail(At(name), "unknown value \"" + text + "\" (expected one of: " + known + ")");
    }
}

}  // namespace engine
