/*
 * Draws numbers from one shared 64-bit state that every draw advances through Next, so one extra
 * draw shifts all that follow.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t state = 0x9E3779B97F4A7C15ull;
}

void Random::Seed(std::uint64_t seed) { state = seed * 0x9E3779B97F4A7C15ull + 1; }

std::uint64_t Random::Next() {
    // splitmix64: small, fast, and the same everywhere.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because max - min may not fit an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

// The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, below 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        if (x * x + y * y <= 1.f) return {x, y};
    }
}

}  // namespace engine
