#include "engine/effects/FloatingTextSpawner.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/effects/FloatingText.h"
#include "engine/scene/SceneObject.h"

namespace engine {

FloatingText* FloatingTextSpawner::ShowFloatingText(const Template& templateAsset, const glm::vec3& worldPosition) {
    SceneObject* root = templateAsset.Instantiate(worldPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* text = root->GetComponent<FloatingText>();
    if (!text) Log::Error("floating text template \"" + templateAsset.Path() + "\" has no FloatingText on its root");
    return text;
}

FloatingText* FloatingTextSpawner::ShowFloatingText(const Template& templateAsset, const glm::vec3& worldPosition,
                                                    int number) {
    FloatingText* text = ShowFloatingText(templateAsset, worldPosition);
    if (text) text->SetNumber(number);
    return text;
}

}  // namespace engine
