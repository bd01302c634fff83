#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/effects/Tween.h"

namespace engine {

class FillImage;
class Material;
class SceneObject;

// Tweens on TweenRunner::Current(), each from the value its target has when the tween
// is made to `to` over `duration` seconds (timing: see TweenRunner), eased with
// Ease::OutQuad unless SetEase says otherwise. The values are blended as
// from·(1−e) + to·e, so the end value is exactly `to`.

/// Tweens the value that `getter` reads, writing through `setter`; unlinked (see Tween::SetLink).
Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
/// Tweens `object`'s local position; linked to the object.
Tween TweenLocalPosition(SceneObject* object, glm::vec3 to, float duration);
/// Tweens the float parameter `name` of `material` (every user of the material sees it).
Tween TweenMaterialFloat(std::shared_ptr<Material> material, std::string name, float to, float duration);
/// Tweens `image`'s fill amount; linked to the image's object.
Tween TweenFillAmount(FillImage* image, float to, float duration);

}  // namespace engine
