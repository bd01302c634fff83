#pragma once

#include <glm/glm.hpp>

struct ImDrawList;
struct ImVec2;

namespace render {

/// A hand pointing up with its index finger, as a touch hint shows it: a rounded palm,
/// the index finger raised at its left, the other three folded as knuckles and a thumb,
/// outlined dark so that it reads on any ground; the fingertip is at the top, a little
/// left of the centre.
struct HandIcon {
    /// Draws a hand `height` pixels tall centred on `centre`, in `color` at opacity `alpha`.
    static void Draw(ImDrawList& list, const ImVec2& centre, float height, glm::vec3 color, float alpha);
};

}  // namespace render
