#pragma once

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace testing_support {

/// The area of a simple polygon whose corners are given in order, either way round.
inline float PolygonArea(const std::vector<glm::vec2>& corners) {
    float twice = 0.f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.f;
}

}  // namespace testing_support
