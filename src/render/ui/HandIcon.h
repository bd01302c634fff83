#pragma once

#include <glm/glm.hpp>

struct ImDrawList;
struct ImVec2;

namespace render {

/// A hand pointing up with its index finger, as a touch hint shows it: a rounded palm,
/// folded fingers, a raised index finger and a thumb, outlined dark so that it reads on
/// any ground; the fingertip is at the top centre.
struct HandIcon {
    /// Draws a hand `height` pixels tall centred on `centre`, in `color` at opacity `alpha`.
    static void Draw(ImDrawList& list, const ImVec2& centre, float height, glm::vec3 color, float alpha);
};

}  // namespace render
