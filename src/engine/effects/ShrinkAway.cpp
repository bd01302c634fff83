/*
 * Begin attaches the component, Start records the scale to shrink from, and Update scales it down
 * until it destroys the object.
 */
#include "engine/effects/ShrinkAway.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(ShrinkAway)

void ShrinkAway::Begin(SceneObject& object, float seconds) {
    // A second call neither restarts the shrinking nor changes its length.
    if (object.IsDestroyed() || object.GetComponent<ShrinkAway>()) return;
    object.AddComponent<ShrinkAway>()->seconds = seconds;
}

void ShrinkAway::Start() { startScale = Object()->LocalScale(); }

void ShrinkAway::Update() {
    age += Time::DeltaTime();
    const float t = seconds > 0 ? age / seconds : 1.f;
    if (t >= 1.f) {
        SceneObject::Destroy(Object());
        return;
    }
    // Slow at first: halfway through, 75 % of the scale is left.
    Object()->SetLocalScale(startScale * (1.f - t * t));
}

}  // namespace engine
