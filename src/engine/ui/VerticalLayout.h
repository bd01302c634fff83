#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Stacks the UI rectangles of its active children from the top of its own rectangle
/// downwards, centred across, `spacing` reference pixels apart, in child order: rows made at
/// run time line up without authored places. It sets the children's anchors, pivots and
/// offsets after every frame; their sizes stay as authored.
class VerticalLayout : public Component {
    HOLE_COMPONENT(VerticalLayout)
public:
    float spacing = 0.f;
    /// Reference pixels kept free above the first child.
    float padding = 0.f;

    void LateUpdate() override;
    void Reflect(FieldVisitor& fields) override { fields("spacing", spacing)("padding", padding); }
};

}  // namespace engine
