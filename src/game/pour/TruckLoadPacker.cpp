/*
 * Shrinks oversized items as they enter a truck's back: the trigger subscription made in Start
 * filters them by tag and hands each to Pack, which measures the collider and tweens the scale
 * down to the limit.
 */
#include "game/pour/TruckLoadPacker.h"

#include <algorithm>
#include <stdexcept>

#include "engine/effects/Tweens.h"
#include "engine/physics/SphereCollider.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(TruckLoadPacker)

void TruckLoadPacker::Reflect(engine::FieldVisitor& fields) {
    fields("itemTrigger", itemTrigger)("maxItemRadius", maxItemRadius)("seconds", seconds);
    if (seconds < 0) throw std::invalid_argument("seconds: must not be negative");
}

float TruckLoadPacker::RadiusOf(const engine::SceneObject& item) {
    if (const auto* sphere = item.GetComponent<engine::SphereCollider>()) return sphere->radius;
    if (const auto* box = item.GetComponent<engine::BoxCollider>()) return std::max({box->size.x, box->size.y, box->size.z}) / 2;
    // An item with neither collider measures 0, so Pack leaves it alone.
    return 0;
}

void TruckLoadPacker::Start() {
    itemTrigger->OnTriggerEnter()
        .Filter([this](engine::Collider* entered) { return maxItemRadius > 0 && entered->Object()->CompareTag("CollectableItem"); })
        .Subscribe([this](engine::Collider* entered) { Pack(*entered->Object()); })
        .AddTo(Object());
}

void TruckLoadPacker::Pack(engine::SceneObject& item) {
    const float radius = RadiusOf(item);
    if (radius <= maxItemRadius) return;
    // An absolute scale, not a factor on the present one: limit 0.5 and radius 2 give 0.25.
    const float scale = maxItemRadius / radius;
    // Entering again (bounced out and back) packs no further.
    if (item.LocalScale().x <= scale) return;
    engine::SceneObject* packed = &item;
    // Reads x but writes all three axes, so an unevenly scaled item becomes uniform.
    engine::TweenFloat([packed] { return packed->LocalScale().x; }, [packed](float s) { packed->SetLocalScale(glm::vec3(s)); }, scale,
                       seconds)
        .SetLink(packed);
}

}  // namespace GameAssets::Scripts
