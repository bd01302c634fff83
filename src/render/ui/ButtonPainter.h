#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RectLayout.h"

struct ImDrawList;

namespace render {

/// The look of the game's buttons: rounded, raised on a darker lip, with a soft shine,
/// pressed down onto the lip while held, and grey when they cannot be pressed.
class ButtonPainter {
public:
    enum class State { Normal, Hovered, Pressed, Disabled };

    /// The face colour of a game button: wide ones are calls to action (green), squarish ones are cards (blue).
    static glm::vec3 FaceFor(const engine::ScreenRect& rect);
    /// The part of `rect` that the face covers in `state`: where the button's text goes.
    static engine::ScreenRect Face(const engine::ScreenRect& rect, State state);
    /// Draws the button over `rect` with `face` colour at opacity `alpha`.
    static void Draw(ImDrawList& list, const engine::ScreenRect& rect, glm::vec3 face, State state, float alpha);
};

}  // namespace render
