/*
 * Maps a time fraction to progress with one closed formula per ease, the Out shapes working on the
 * remaining fraction.
 */
#include "engine/effects/Ease.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
    const float rest = 1.f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - rest * rest;
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * rest * rest;
        case Ease::OutCubic: return 1.f - rest * rest * rest;
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            // At t = 0.5 this gives about 1.088, past the end; at t = 1 it settles on 1.
            return 1.f - rest * rest * ((overshoot + 1.f) * rest - overshoot);
        }
    }
    return t;
}

}  // namespace engine
