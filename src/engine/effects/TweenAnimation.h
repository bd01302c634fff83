#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

enum class TweenAnimationKind {
    /// The scale swells by `amplitude` and comes back once per loop: 1 + amplitude·sin(π·t).
    Pulse,
    /// The position wobbles in x and y by up to `amplitude`, dying out over each loop.
    Shake
};

/// A pre-authored animation of its object, played on the frame clock. It does not
/// touch the object's transform: the window multiplies the object's scale by Scale()
/// and adds Offset() to its position. It advances by the frame's length in the
/// update of each frame after the one it was (re)started in, while its object is
/// active; after its last loop it rests at its beginning pose (Scale 1, Offset 0).
class TweenAnimation : public Component {
    HOLE_COMPONENT(TweenAnimation)
public:
    TweenAnimationKind kind = TweenAnimationKind::Pulse;
    /// Seconds of one loop.
    float duration = 0.5f;
    /// Number of loops; −1 (any negative): forever; 0 plays once like 1.
    int loops = 1;
    /// Pulse: extra scale at the peak (0.2 = 120 %). Shake: largest offset in local units.
    float amplitude = 0.2f;
    /// Starts playing in Start.
    bool playOnStart = true;

    /// Plays from the beginning of the first loop.
    void Restart();
    /// Holds the current pose; Restart plays again.
    void Pause() { playing = false; }
    bool IsPlaying() const { return playing; }

    /// Multiplier of the object's local scale now.
    glm::vec3 Scale() const;
    /// Offset added to the object's local position now, in local units.
    glm::vec3 Offset() const;

    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& fields) override;

private:
    /// Fraction 0..1 of the current loop.
    float LoopFraction() const;

    double elapsed = 0;
    bool playing = false;
    std::int64_t restartedInFrame = 0;
};

}  // namespace engine
