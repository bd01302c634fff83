#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"

namespace GameAssets::Scripts {

/// The pour phase's count of what is left to throw: from the items waiting in
/// ThrowableItems when the phase begins, one less per throw; a fill shows the share left.
class ThrowsLeftView : public engine::Component {
    HOLE_COMPONENT(ThrowsLeftView)
public:
    engine::Ref<engine::TextLabel> leftText;
    engine::Ref<engine::FillImage> filler;
    /// How the count is written, as engine::Format.
    std::string format = "{0} LEFT";

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("leftText", leftText)("filler", filler)("format", format); }

private:
    void Show(int left, int total);
};

}  // namespace GameAssets::Scripts
