#include "engine/ui/FillImage.h"

#include <algorithm>

namespace engine {

HOLE_REGISTER_COMPONENT(FillImage)

void FillImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

void FillImage::Reflect(FieldVisitor& fields) {
    fields("fillAmount", fillAmount)("fillColor", fillColor)("backgroundColor", backgroundColor)("alpha", alpha);
    // Authored by name; kept typed.
    int authoredDirection = static_cast<int>(direction);
    fields.Enum("direction", authoredDirection,
                EnumNames{{{"leftToRight", int(FillDirection::LeftToRight)},
                           {"rightToLeft", int(FillDirection::RightToLeft)},
                           {"bottomToTop", int(FillDirection::BottomToTop)},
                           {"topToBottom", int(FillDirection::TopToBottom)},
                           {"radial", int(FillDirection::Radial)}}});
    direction = static_cast<FillDirection>(authoredDirection);
}

}  // namespace engine
