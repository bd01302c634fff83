/*
 * Clamps before packing, so callers may pass computed colours and fades that stray outside 0..1.
 */
#include "render/ui/UiColour.h"

#include <algorithm>

namespace render {

ImU32 UiColour::Of(glm::vec3 colour, float alpha) {
    const glm::vec3 c = glm::clamp(colour, glm::vec3(0.f), glm::vec3(1.f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(alpha, 0.f, 1.f)));
}

}  // namespace render
