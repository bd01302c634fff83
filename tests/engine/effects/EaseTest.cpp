/*
 * Checks each ease at its two ends and its middle. The ends must be exact so that a finished tween
 * lands on its target; OutBack's middle lies above one because it overshoots before settling.
 */
#include <gtest/gtest.h>

#include "engine/effects/Ease.h"

namespace {

using engine::ApplyEase;
using engine::Ease;

TEST(Ease, EveryEaseRunsFromExactlyZeroToExactlyOne) {
    struct Case {
        Ease ease;
        float half;
    } cases[] = {{Ease::Linear, 0.5f},   {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
                 {Ease::InOutQuad, 0.5f}, {Ease::OutCubic, 0.875f}, {Ease::OutBack, 1.0876975f}};
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyEase(c.ease, 0.f), 0.f) << static_cast<int>(c.ease);
        EXPECT_EQ(ApplyEase(c.ease, 1.f), 1.f) << static_cast<int>(c.ease);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-6f) << static_cast<int>(c.ease);
    }
}

}  // namespace
