/*
 * Registers the component; its data and reflection sit in the header.
 */
#include "engine/graphics/MeshRenderer.h"

namespace engine {

HOLE_REGISTER_COMPONENT(MeshRenderer)

}  // namespace engine
