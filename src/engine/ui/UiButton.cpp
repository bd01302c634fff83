#include "engine/ui/UiButton.h"

#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(UiButton)

bool UiButton::Click() {
    if (!interactable || Object()->IsDestroyed() || !Object()->ActiveInHierarchy()) return false;
    clicked.OnNext(rx::Unit{});
    return true;
}

}  // namespace engine
