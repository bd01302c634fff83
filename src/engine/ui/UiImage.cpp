#include "engine/ui/UiImage.h"

namespace engine {

HOLE_REGISTER_COMPONENT(UiImage)

}  // namespace engine
