#include "sound/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sound {

namespace {
constexpr float fullScale = 32767.f;
}

Limiter::Limiter(float makeup, float ceiling, float releaseSeconds, int samplesPerSecond)
    : makeup(makeup),
      ceiling(ceiling),
      releasePerSample(1.f - std::exp(-1.f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(std::max(samplesPerSecond, 1))))),
      gain(makeup) {}

void Limiter::Process(std::int16_t* samples, std::size_t count) {
    if (count == 0) return;
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    // The most this block may be raised by without passing the ceiling.
    const float allowed = peak > 0 ? ceiling * fullScale / static_cast<float>(peak) : makeup;
    const float start = std::min(gain, allowed);
    // Coming back up: toward makeup, as far as this block allows; going down: at once.
    const float recovered = start + (makeup - start) * (1.f - std::pow(1.f - releasePerSample, static_cast<float>(count)));
    const float end = std::min({recovered, allowed, makeup});
    for (std::size_t i = 0; i < count; ++i) {
        const float at = start + (end - start) * static_cast<float>(i) / static_cast<float>(count);
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * at, -fullScale, fullScale)));
    }
    gain = end;
}

}  // namespace sound
