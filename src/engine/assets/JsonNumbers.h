#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

/// Authored numbers, read with their range checked. Each throws LoadError naming `file` and
/// `place` (a JSON pointer) when the value is not a number or does not fit.

/// A number that fits a 32-bit float and is finite (1e39 would become infinity).
float ReadFloat(const nlohmann::json& value, const std::string& file, const std::string& place);
/// A whole number from `min` to `max`; "what" names the kind in the message ("an integer").
long long ReadWhole(const nlohmann::json& value, const std::string& file, const std::string& place, long long min,
                    long long max, const std::string& what = "an integer");
/// [x, y, z] of ReadFloat numbers.
glm::vec3 ReadVector3(const nlohmann::json& value, const std::string& file, const std::string& place);

}  // namespace engine
