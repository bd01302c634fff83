/*
 * Copies the authored mesh lazily, so filters that never edit keep sharing it.
 */
#include "engine/graphics/MeshFilter.h"

namespace engine {

HOLE_REGISTER_COMPONENT(MeshFilter)

std::shared_ptr<engine::Mesh> MeshFilter::Mesh() {
    if (!instance) instance = mesh ? mesh->Clone() : std::make_shared<engine::Mesh>();
    return instance;
}

}  // namespace engine
