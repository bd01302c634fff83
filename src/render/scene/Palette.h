#pragma once

#include <glm/glm.hpp>

namespace render {

/// The colours of the world around the level (display values, 0..1).
struct Palette {
    /// Straight up in the sky.
    static constexpr glm::vec3 Zenith{0.36f, 0.66f, 0.97f};
    /// The sky at the horizon, also the colour that distance fades to.
    static constexpr glm::vec3 Horizon{0.80f, 0.91f, 1.0f};
    /// Light that the sky pours onto surfaces facing up.
    static constexpr glm::vec3 SkyLight{0.70f, 0.82f, 1.0f};
    /// Light bounced off the ground onto surfaces facing down.
    static constexpr glm::vec3 BounceLight{0.62f, 0.56f, 0.46f};
};

}  // namespace render
