#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Which way a fill grows as its amount rises.
enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };

/// A bar or dial filled to a fraction (progress bars, timers). The window draws the
/// background colour over the whole rectangle and the fill colour over the filled part.
class FillImage : public Component {
    HOLE_COMPONENT(FillImage)
public:
    /// Filled fraction, 0 empty … 1 full.
    float fillAmount = 1.f;
    glm::vec3 fillColor{1.f};
    glm::vec3 backgroundColor{0.2f};
    /// Opacity of the whole image, 0 transparent … 1 opaque.
    float alpha = 1.f;
    FillDirection direction = FillDirection::LeftToRight;

    /// Sets the filled fraction, clamped to 0..1.
    void SetFillAmount(float amount);

    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
