/*
 * Keeps the held steering keys as bits of one mask, arrows in the low four and letters in the next
 * four. Handle sets or clears the bit that DirectionOf gives, and Axes folds both families
 * together.
 */
#include "render/input/KeyboardAxes.h"

namespace render {

namespace {
// Letters keep their bits above the arrows' so that both may hold the same direction.
constexpr unsigned letterShift = 4;
}  // namespace

unsigned KeyboardAxes::DirectionOf(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_LEFT: return Left;
        case SDL_SCANCODE_RIGHT: return Right;
        case SDL_SCANCODE_UP: return Up;
        case SDL_SCANCODE_DOWN: return Down;
        case SDL_SCANCODE_A: return Left << letterShift;
        case SDL_SCANCODE_D: return Right << letterShift;
        case SDL_SCANCODE_W: return Up << letterShift;
        case SDL_SCANCODE_S: return Down << letterShift;
        default: return 0;
    }
}

bool KeyboardAxes::Handle(SDL_Scancode key, bool down) {
    const unsigned bit = DirectionOf(key);
    if (down) held |= bit;
    else held &= ~bit;
    // Any other key has bit 0, which leaves the mask as it was.
    return bit != 0;
}

glm::vec2 KeyboardAxes::Axes() const {
    // A with the right arrow is 16 | 2 = 18; folding adds 1, so Left and Right are both set and x
    // is 0.
    const unsigned any = held | (held >> letterShift);
    auto axis = [any](unsigned negative, unsigned positive) {
        return static_cast<float>((any & positive) ? 1 : 0) - static_cast<float>((any & negative) ? 1 : 0);
    };
    return {axis(Left, Right), axis(Down, Up)};
}

}  // namespace render
