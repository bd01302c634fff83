/*
 * Keeps a fill set through SetFillAmount within 0 to 1 and exposes the image's settings to a field
 * visitor.
 */
#include "engine/ui/FillImage.h"

#include <algorithm>

namespace engine {

HOLE_REGISTER_COMPONENT(FillImage)

void FillImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

void FillImage::Reflect(FieldVisitor& fields) {
    fields("fillAmount", fillAmount)("fillColor", fillColor)("backgroundColor", backgroundColor)("alpha", alpha);
    // The direction is exposed by name, so a new enumerator also needs an entry in this table.
    fields.Enum("direction", direction,
                EnumNames{{{"leftToRight", int(FillDirection::LeftToRight)},
                           {"rightToLeft", int(FillDirection::RightToLeft)},
                           {"bottomToTop", int(FillDirection::BottomToTop)},
                           {"topToBottom", int(FillDirection::TopToBottom)},
                           {"radial", int(FillDirection::Radial)}}});
}

}  // namespace engine
