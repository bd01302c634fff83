/*
 * Draws each non-empty text at its object's projected position, taking size and opacity from the
 * text's age and the camera. Nothing is kept between frames, so the animation rests wholly on Age
 * and Alpha.
 */
#include "render/ui/FloatingTextRenderer.h"

#include <algorithm>

#include <imgui.h>

#include "engine/effects/FloatingText.h"
#include "engine/scene/SceneObject.h"
#include "render/scene/CameraView.h"
#include "render/ui/TextPainter.h"

namespace render {

namespace {
// Seconds over which a new text grows to its size.
constexpr float popSeconds = 0.15f;
}  // namespace

void FloatingTextRenderer::Draw(ImDrawList& list, const std::vector<const engine::FloatingText*>& texts, const CameraView& camera,
                                const TextPainter& painter) {
    for (const auto* text : texts) {
        if (text->text.empty()) continue;
        const glm::vec3 at = text->Object()->Position();
        const auto screen = camera.WorldToScreen(at);
        // No screen point for this position, so nothing to draw.
        if (!screen) continue;
        const float pop = std::clamp(text->Age() / popSeconds, 0.f, 1.f);
        // Grows fast, then slows: 0.6 of full size at age 0, 0.9 at 0.075 s, and 1 from 0.15 s on.
        const float grow = 0.6f + 0.4f * (1.f - (1.f - pop) * (1.f - pop));
        const float pixels = text->size * camera.TextPixelsPerUnit(at) * grow;
        painter.DrawAt(list, text->text, ImVec2(screen->x, screen->y), TextStyle{pixels, text->color, text->Alpha()});
    }
}

}  // namespace render
