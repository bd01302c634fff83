/*
 * Checks the lookup between layer names and numbers: an unknown name gives -1, an unnamed or
 * out-of-range layer an empty name.
 */
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"

namespace engine {
namespace {

TEST(PhysicsLayers, NamesLayersAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Attractable"), 8);
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(8), "Attractable");
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(40), "");
    EXPECT_EQ(Layers::GetMask("Attractable"), 1 << 8);
    // Each known name sets the bit of its layer, and an unknown one adds nothing.
    EXPECT_EQ(Layers::GetMask("Default", "Attractable", "Nothing"), 1 | 1 << 8);
    EXPECT_EQ(Layers::GetMask(), 0);
}

}  // namespace
}  // namespace engine
