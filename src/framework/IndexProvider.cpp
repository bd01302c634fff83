#include "framework/IndexProvider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

CircularIndexProvider::CircularIndexProvider(int min, int max, int current) : IndexProvider(min, max, current) {
    if (current < min || current > max) throw std::runtime_error("Invalid next value. Must be between min and max");
}

int CircularIndexProvider::Next() const {
    // A max of 0 would divide by zero; such a sequence has nowhere to go but its minimum.
    if (max == 0) return min;
    return std::max(min, (current + 1) % max);
}

int ClampedIndexProvider::Next() const { return std::clamp(current + 1, min, std::max(min, max)); }

int RandomIndexProvider::Next() const { return engine::Random::Range(min, max); }

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
