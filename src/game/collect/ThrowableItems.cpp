/*
 * Registers the component; the type adds no behaviour of its own.
 */
#include "game/collect/ThrowableItems.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(ThrowableItems)

}  // namespace GameAssets::Scripts
