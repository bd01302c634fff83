/*
 * Animates coins flying into a UI element, working each position out afresh from the frame time
 * and storing nothing. For each element with a CoinShower, a coin's progress gives its place on
 * the arc, its size and its opacity.
 */
#include "render/ui/CoinShowerRenderer.h"

#include <algorithm>

#include <imgui.h>

#include "engine/effects/CoinShower.h"
#include "engine/scene/SceneObject.h"
#include "render/scene/CameraView.h"
#include "render/ui/CoinIcon.h"
#include "render/ui/UiSnapshot.h"

namespace render {

void CoinShowerRenderer::Draw(ImDrawList& list, const UiSnapshot& ui, const CameraView& camera, double now) {
    for (const UiElement& element : ui.Elements()) {
        const auto* shower = element.object->GetComponent<engine::CoinShower>();
        if (!shower) continue;
        const glm::vec2 to(element.rect.x + element.rect.width * 0.5f, element.rect.y + element.rect.height * 0.5f);
        const float size = std::min(element.rect.width, element.rect.height);
        for (const auto& coin : shower->Coins()) {
            const float t = shower->Progress(coin, now);
            // Progress below 0 or from 1 upward means the coin is not in flight.
            if (t < 0.f || t >= 1.f) continue;
            // A start point with no screen position falls back to the target, so that coin grows
            // in place.
            const glm::vec2 from = camera.WorldToScreen(coin.from).value_or(to);
            // Eased in, so that a coin leaves slowly and snaps into the counter; bent sideways on the way.
            const float eased = t * t;
            const glm::vec2 line = to - from;
            // A near-zero line has no usable direction, and normalising it could divide by zero.
            const glm::vec2 side = glm::length(line) > 1.f ? glm::vec2(-line.y, line.x) / glm::length(line) : glm::vec2(0.f);
            // The factor 4e(1 - e) is 0 at both ends and 1 at e = 0.5, so a bend of 1 over 400
            // pixels swings out by 100 at most.
            const glm::vec2 at = from + line * eased + side * (coin.bend * 0.25f * glm::length(line) * eased * (1.f - eased) * 4.f);
            CoinIcon::Draw(list, ImVec2(at.x, at.y), size * (0.8f + 0.3f * t), std::min(1.f, t * 6.f));
        }
    }
}

}  // namespace render
