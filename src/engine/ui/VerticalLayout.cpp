/*
 * Places the active children that carry a UiRect in one column, walking them with a running top
 * offset.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

HOLE_REGISTER_COMPONENT(VerticalLayout)

void VerticalLayout::LateUpdate() {
    float top = padding;
    for (SceneObject* child : Object()->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<UiRect>();
        if (!rect) continue;
        rect->layout.SetAnchor({0.5f, 0.f});
        rect->layout.pivot = {0.5f, 0.f};
        rect->layout.offset = {0.f, top};
        // With padding 10, spacing 5 and heights 40 and 30, the offsets are 10 and 55.
        top += rect->layout.size.y + spacing;
    }
}

}  // namespace engine
