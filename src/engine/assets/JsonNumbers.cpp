/*
 * Converts parsed JSON numbers to narrower C++ types, testing the range in the wide type before
 * the cast, because a cast that does not fit would lose the value or be undefined.
 */
#include "engine/assets/JsonNumbers.h"

#include <cmath>
#include <limits>

#include "engine/assets/LoadError.h"

namespace engine {

float ReadFloat(const nlohmann::json& value, const std::string& file, const std::string& place) {
    if (!value.is_number()) throw LoadError(file, place, std::string("expected a number, found ") + value.type_name());
    const double number = value.get<double>();
    // Rejects 1e39, which a double holds but a float cannot. Tiny values such as 1e-60 pass and
    // become zero.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        throw LoadError(file, place, "number out of range (a finite 32-bit float is at most about 3.4e38)");
    return static_cast<float>(number);
}

long long ReadWhole(const nlohmann::json& value, const std::string& file, const std::string& place, long long min,
                    long long max, const std::string& what) {
    if (!value.is_number_integer()) throw LoadError(file, place, "expected " + what + ", found " + value.type_name());
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    // Unsigned values above the signed range would wrap to negative numbers.
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        // A negative max is tested first, as its cast to unsigned would give a huge limit.
        if (max < 0 || number > static_cast<unsigned long long>(max)) throw LoadError(file, place, "expected " + what + range);
        return static_cast<long long>(number);
    }
    const auto number = value.get<long long>();
    if (number < min || number > max) throw LoadError(file, place, "expected " + what + range);
    return number;
}

// A bad component is reported by its index, so y is at place + "/1".
glm::vec3 ReadVector3(const nlohmann::json& value, const std::string& file, const std::string& place) {
    if (!value.is_array() || value.size() != 3) throw LoadError(file, place, "expected [x, y, z]");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) v[i] = ReadFloat(value[static_cast<std::size_t>(i)], file, place + "/" + std::to_string(i));
    return v;
}

}  // namespace engine
