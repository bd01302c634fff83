#pragma once

#include <glm/glm.hpp>

struct ImDrawList;
struct ImVec2;

namespace render {

/// A five-pointed star, point up, with a darker rim and a lighter face toward the top,
/// as the end card's rating draws earned and missing stars (in their colours).
struct StarIcon {
    /// Draws a star `side` pixels across centred on `centre`, in `color` at opacity `alpha`.
    static void Draw(ImDrawList& list, const ImVec2& centre, float side, glm::vec3 color, float alpha);
};

}  // namespace render
