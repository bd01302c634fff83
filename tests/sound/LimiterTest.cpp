#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sound/Limiter.h"

namespace {

constexpr int rate = 1000;  // samples a second, to keep the blocks short
constexpr std::size_t block = 100;

// A block of a square wave of `amplitude` (a share of full scale).
std::vector<std::int16_t> Block(float amplitude) {
    std::vector<std::int16_t> samples(block);
    for (std::size_t i = 0; i < block; ++i) samples[i] = static_cast<std::int16_t>((i % 2 ? -1 : 1) * amplitude * 32767);
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Mixed with headroom (a third of the level), a quiet passage comes back at its level; a
// loud one is held under the ceiling from its first sample, however loud; afterwards the
// gain comes back within the release time.
TEST(Limiter, RestoresTheLevelAndNeverPassesTheCeiling) {
    struct Case {
        const char* name;
        float amplitude;
        int expectedPeak;
    };
    const Case cases[] = {
        {"quiet: made up three times", 0.1f, static_cast<int>(std::lround(0.3f * 32767))},
        {"at the ceiling once made up", 0.3f, static_cast<int>(std::lround(0.9f * 32767))},
        {"twice too loud", 0.6f, static_cast<int>(std::lround(0.9f * 32767))},
        {"saturated", 1.f, static_cast<int>(std::lround(0.9f * 32767))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound::Limiter limiter(3.f, 0.9f, 0.05f, rate);
        auto samples = Block(c.amplitude);
        limiter.Process(samples.data(), samples.size());
        EXPECT_NEAR(Peak(samples), c.expectedPeak, 2);
    }
}

TEST(Limiter, TheGainComesBackAfterALoudBurst) {
    sound::Limiter limiter(3.f, 0.9f, 0.05f, rate);
    auto loud = Block(1.f);
    limiter.Process(loud.data(), loud.size());
    EXPECT_NEAR(limiter.Gain(), 0.9f, 1e-3);
    // Half a second of quiet is ten release times: the gain is all but back.
    for (int i = 0; i < 5; ++i) {
        auto quiet = Block(0.1f);
        limiter.Process(quiet.data(), quiet.size());
        EXPECT_LE(Peak(quiet), static_cast<int>(0.9f * 32767) + 1);
    }
    EXPECT_GT(limiter.Gain(), 2.99f);
}

}  // namespace
