#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"

namespace engine {

/// The drawn shape of a sprite; the coin is the game's gold coin, whatever the colour;
/// the hand is a pointing hand (the first-time hints' finger) in the colour given; a panel
/// is a rounded card stretched over the whole element; a star is a five-pointed star, as the
/// end card's rating shows it (the others keep their proportions).
enum class SpriteShape { Circle, Square, Diamond, Coin, Hand, Panel, Star };

/// A small picture for the UI (an icon), authored as a shape in a colour:
/// { "type": "Sprite", "shape": "diamond", "color": [0.4, 0.8, 1] }.
class Sprite : public Asset {
    HOLE_ASSET(Sprite)
public:
    SpriteShape shape = SpriteShape::Circle;
    glm::vec3 color{1.f};

    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
