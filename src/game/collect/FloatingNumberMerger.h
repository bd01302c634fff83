#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/effects/FloatingText.h"

namespace GameAssets::Scripts {

/// Adds a burst of numbers up in one floating text: a number shown while the last text is
/// younger than the merge window adds to that text's sum, which moves to the new place,
/// starts its life again and swells a little with each number (up to half as big again);
/// any other number starts a text of its own.
class FloatingNumberMerger {
public:
    /// The swell of one merged number, as a share of the text's authored size.
    static constexpr float GrowthPerNumber = 0.08f;
    static constexpr float LargestGrowth = 0.5f;

    /// Shows `number` from `source` at `at` (world), merged into the last text when it is
    /// younger than `mergeSeconds` (0: never merged). Returns the text showing it, or null.
    engine::FloatingText* Show(const engine::Template& source, const glm::vec3& at, int number, float mergeSeconds);

private:
    engine::Ref<engine::FloatingText> text;
    int sum = 0;
    float authoredSize = 0.f;
};

}  // namespace GameAssets::Scripts
