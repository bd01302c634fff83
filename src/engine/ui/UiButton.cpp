#include "engine/ui/UiButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiView.h"

namespace engine {

HOLE_REGISTER_COMPONENT(UiButton)

bool UiButton::Click() {
    if (!interactable || Object()->IsDestroyed() || !Object()->ActiveInHierarchy() || !UiView::ShownInHierarchy(*Object()))
        return false;
    clicked.OnNext(rx::Unit{});
    return true;
}

}  // namespace engine
