/*
 * Each factory reads the start value once, wraps the target's setter in a blend and hands it to
 * the current TweenRunner. Changes made to the target by others while the tween runs are
 * overwritten at its next step.
 */
#include "engine/effects/Tweens.h"

#include "engine/assets/Material.h"
#include "engine/effects/TweenRunner.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FillImage.h"

namespace engine {

namespace {

// Callers name V explicitly, because it cannot be deduced from a lambda passed as std::function.
template <class V>
Tween TweenValue(V from, V to, std::function<void(const V&)> set, float duration) {
    // From 2 to 10, e = 0.75 gives 0.5 + 7.5 = 8.
    return TweenRunner::Current().Add([from, to, set = std::move(set)](float e) { set(from * (1.f - e) + to * e); },
                                      duration);
}

}  // namespace

Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return TweenValue<float>(getter(), to, std::move(setter), duration);
}

Tween TweenLocalPosition(SceneObject* object, glm::vec3 to, float duration) {
    // The lambda holds a bare pointer; the link below stops the tween before it could write to a
    // destroyed object.
    return TweenValue<glm::vec3>(object->LocalPosition(), to, [object](const glm::vec3& p) { object->SetLocalPosition(p); },
                                 duration)
        .SetLink(object);
}

Tween TweenMaterialFloat(std::shared_ptr<Material> material, std::string name, float to, float duration) {
    const float from = material->GetFloat(name);
    // Holding the shared pointer keeps the material alive for the tween, so no link is needed.
    return TweenValue<float>(from, to, [material, name](float v) { material->SetFloat(name, v); }, duration);
}

Tween TweenFillAmount(FillImage* image, float to, float duration) {
    return TweenValue<float>(image->fillAmount, to, [image](float v) { image->SetFillAmount(v); }, duration)
        .SetLink(image->Object());
}

}  // namespace engine
