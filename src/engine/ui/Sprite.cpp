/*
 * Registers Sprite as an asset type and reads its authored fields, matching the shape by name.
 */
#include "engine/ui/Sprite.h"

namespace engine {

HOLE_REGISTER_ASSET(Sprite)

void Sprite::Reflect(FieldVisitor& fields) {
    // Built on the first call and shared by every later one; a new SpriteShape value needs its
    // authored name added here.
    static const EnumNames shapes{{{"circle", static_cast<int>(SpriteShape::Circle)},
                                   {"square", static_cast<int>(SpriteShape::Square)},
                                   {"diamond", static_cast<int>(SpriteShape::Diamond)},
                                   {"coin", static_cast<int>(SpriteShape::Coin)},
                                   {"hand", static_cast<int>(SpriteShape::Hand)},
                                   {"panel", static_cast<int>(SpriteShape::Panel)},
                                   {"star", static_cast<int>(SpriteShape::Star)}}};
    fields.Enum("shape", shape, shapes);
    fields("color", color);
}

}  // namespace engine
