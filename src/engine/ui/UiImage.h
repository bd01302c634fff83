#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite drawn over its element's rectangle (fitted, centred, keeping its proportions).
class UiImage : public Component {
    HOLE_COMPONENT(UiImage)
public:
    /// Nothing is drawn without one.
    AssetRef<Sprite> sprite;
    /// Opacity, 0 transparent … 1 opaque.
    float alpha = 1.f;

    void Reflect(FieldVisitor& fields) override { fields("sprite", sprite)("alpha", alpha); }
};

}  // namespace engine
