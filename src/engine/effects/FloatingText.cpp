/*
 * Each update ages the text, lifts it and destroys its object at the end of its life, while Alpha
 * derives the opacity from that same age whenever it is asked.
 */
#include "engine/effects/FloatingText.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(FloatingText)

void FloatingText::SetNumber(int number) { text = Format(format, number); }

float FloatingText::Alpha() const {
    if (lifetime <= 0) return 0.f;
    // The cap of 0.99 keeps the divisor below above zero. With lifetime 1 and fadeFrom 0.5, age
    // 0.75 gives 0.5.
    const float start = std::clamp(fadeFrom, 0.f, 0.99f) * lifetime;
    return std::clamp(1.f - (age - start) / (lifetime - start), 0.f, 1.f);
}

void FloatingText::Update() {
    const float dt = Time::DeltaTime();
    age += dt;
    Object()->SetPosition(Object()->Position() + glm::vec3(0.f, riseSpeed * dt, 0.f));
    // The tolerance absorbs rounding in the summed frame lengths.
    if (age >= lifetime - 1e-6f) SceneObject::Destroy(Object());
}

void FloatingText::Reflect(FieldVisitor& fields) {
    fields("text", text)("format", format)("riseSpeed", riseSpeed)("lifetime", lifetime)("color", color)("size", size);
    fields("stackSpacing", stackSpacing)("fadeFrom", fadeFrom);
    // SetNumber writes through the format at run time: a bad one is a fault of the file.
    Format(format, 0);
}

}  // namespace engine
