#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace GameAssets::Scripts {

/// Writes the number of the level being played (PlayedLevels) into a label: "LEVEL 4"
/// in the fourth level of the run, whichever scene it is.
class LevelNumberView : public engine::Component {
    HOLE_COMPONENT(LevelNumberView)
public:
    engine::Ref<engine::TextLabel> levelText;
    /// How the number is written, as engine::Format.
    std::string format = "LEVEL {0}";

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("levelText", levelText)("format", format); }
};

}  // namespace GameAssets::Scripts
