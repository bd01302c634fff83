/*
 * Keeps float parameters by name and lets callers reach them through a number instead. One list of
 * names serves all materials: PropertyToID appends to it, and the id overloads look the name up
 * there before taking the by-name path.
 */
#include "engine/assets/Material.h"

#include <vector>

namespace engine {

HOLE_REGISTER_ASSET(Material)

namespace {
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

// The id is the name's index in the shared list: the first name gets 0, the next new one 1.
// Entries are not removed or reordered, so ids that callers hold stay valid.
int Material::PropertyToID(const std::string& name) {
    auto& names = PropertyNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

float Material::GetFloat(const std::string& name) const {
    auto found = floats.find(name);
    return found == floats.end() ? 0.f : found->second;
}

// An id that PropertyToID has not handed out throws std::out_of_range; a negative one turns into a
// huge index and throws too.
float Material::GetFloat(int id) const { return GetFloat(PropertyNames().at(static_cast<std::size_t>(id))); }

void Material::SetFloat(const std::string& name, float value) { floats[name] = value; }

void Material::SetFloat(int id, float value) { SetFloat(PropertyNames().at(static_cast<std::size_t>(id)), value); }

void Material::Reflect(FieldVisitor& fields) { fields("shader", shader)("color", color)("floats", floats); }

}  // namespace engine
