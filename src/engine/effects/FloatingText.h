#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Template;

/// A short text that rises from where it was shown, fades out and destroys its
/// object (the root of a template that FloatingTextSpawner instantiates). In the
/// update of every frame while its object is active it ages by the frame's length
/// and moves up (world +y) by `riseSpeed` × that length; once it is `lifetime` old
/// it destroys its object. The window draws `text` at the object's position.
class FloatingText : public Component {
    HOLE_COMPONENT(FloatingText)
public:
    std::string text;
    /// How SetNumber writes a number, as engine::Format ("+{0}"); checked when read.
    std::string format = "+{0}";
    /// World units per second upwards.
    float riseSpeed = 1.5f;
    /// Seconds from showing to destruction.
    float lifetime = 1.f;
    glm::vec3 color{1.f};
    /// Height of the glyphs in world units.
    float size = 0.5f;
    /// Share of `lifetime` during which it stays fully opaque before it fades (0: fades from the start).
    float fadeFrom = 0.f;
    /// World units between texts of one template shown while the one before is still
    /// young: the spawner fans them out instead of stacking them in one spot (0: never).
    float stackSpacing = 0.f;
    /// The template it was shown from (set by FloatingTextSpawner); only compared, never read.
    const Template* sourceTemplate = nullptr;

    /// Sets `text` to `number` written through `format`.
    void SetNumber(int number);
    /// Seconds since it started showing.
    float Age() const { return age; }
    /// Starts its life again from where it stands now (age 0, fully opaque); a text already
    /// past its lifetime is destroyed at the end of the frame all the same.
    void Restart() { age = 0.f; }
    /// Opacity for drawing: 1 until `fadeFrom` of the lifetime, then falling linearly to 0 at `lifetime`.
    float Alpha() const;

    void Update() override;
    void Reflect(FieldVisitor& fields) override;

private:
    float age = 0.f;
};

}  // namespace engine
