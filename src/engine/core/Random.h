#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// The engine's seeded random numbers. The same seed gives the same sequence on every
/// machine (a fixed generator and fixed mappings, no standard distributions).
class Random {
public:
    static void Seed(std::uint64_t seed);
    /// An integer with min ≤ value < max; min when the range is empty.
    static int Range(int min, int max);
    /// A float with min ≤ value < max, in steps of (max − min) / 2²⁴: max itself is never drawn.
    static float Range(float min, float max);
    /// A float in [0, 1).
    static float Value();
    /// A point of the unit disc (x² + y² ≤ 1), uniform over its area: pairs in the square
    /// [-1, 1]² are drawn, x then y, until one falls inside.
    static glm::vec2 InsideUnitCircle();

private:
    static std::uint64_t Next();
};

}  // namespace engine
