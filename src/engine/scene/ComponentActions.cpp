/*
 * Picks the component that takes an authored action: the first attached whose type name equals the
 * action's.
 */
#include "engine/scene/ComponentActions.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Component* ComponentActions::TargetOn(const SceneObject& object, const Action& action) {
    for (const auto& component : object.Components())
        if (component->TypeName() == action.typeName) return component.get();
    return nullptr;
}

}  // namespace engine
