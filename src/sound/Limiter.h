#pragma once

#include <cstddef>
#include <cstdint>

namespace sound {

/// The last stage of the mix: the effects are mixed quietly (with headroom, so that many
/// sounds at once do not saturate the sum), and this brings them back up by `makeup`
/// while keeping every sample within `ceiling` (a share of full scale). A block louder than
/// the ceiling allows turns the gain down from its first sample on; afterwards the gain
/// comes back up within about `releaseSeconds`, ramped across each block.
class Limiter {
public:
    /// `samplesPerSecond` counts every channel's samples (interleaved stereo at 44100 Hz: 88200).
    Limiter(float makeup, float ceiling, float releaseSeconds, int samplesPerSecond);

    /// Processes interleaved 16-bit samples in place (called with each mixed block).
    void Process(std::int16_t* samples, std::size_t count);
    /// The gain the last block ended with (makeup at most).
    float Gain() const { return gain; }

private:
    float makeup;
    float ceiling;
    /// Share of the way back to makeup the gain recovers per sample.
    float releasePerSample;
    float gain;
};

}  // namespace sound
