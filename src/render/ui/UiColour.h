#pragma once

#include <glm/glm.hpp>
#include <imgui.h>

namespace render {

/// Colours for ImGui's draw lists.
struct UiColour {
    /// `colour` (0..1 each, clamped) at opacity `alpha` (clamped to 0..1).
    static ImU32 Of(glm::vec3 colour, float alpha);
};

}  // namespace render
