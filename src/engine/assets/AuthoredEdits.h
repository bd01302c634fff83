#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace engine {

class Component;

/// Writes fields of a running component back into the file its object was built from (a scene
/// or a template, by the object's AuthoredOrigin), in the form the loader reads: the component's
/// entry is the one of its type at the same place among the object's components of that type.
/// `fields` names numbers, booleans, strings and vectors by their authored names, a record's
/// field as "record/field". The rest of the file is kept, its keys in their order, and it is
/// written as the generators write it (indent 2, ASCII, a final newline). Returns what was
/// written in one line; throws LoadError naming the file and the place when it cannot.
std::string SaveAuthoredFields(const std::filesystem::path& assetsRoot, Component& component, const std::set<std::string>& fields);

}  // namespace engine
