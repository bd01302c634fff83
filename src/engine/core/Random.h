#pragma once

#include <cstdint>

namespace engine {

/// The engine's seeded random numbers. The same seed gives the same sequence on every
/// machine (a fixed generator and fixed mappings, no standard distributions).
class Random {
public:
    static void Seed(std::uint64_t seed);
    /// An integer with min ≤ value < max; min when the range is empty.
    static int Range(int min, int max);
    /// A float with min ≤ value ≤ max.
    static float Range(float min, float max);
    /// A float in [0, 1).
    static float Value();

private:
    static std::uint64_t Next();
};

}  // namespace engine
