#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/CharacterBody.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/extras/Providers.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Moves its object every step in the direction and at the speed of two provider
/// components; the kind of motor decides how it moves. From its first frame, while it is
/// enabled, each value of its pace calls Move with the provider's direction, and with
/// `lookForward` (as it was on that frame) the object also turns every frame to face a
/// direction that is not zero, with world up as up. Disabling the motor pauses both;
/// enabling it resumes them. A motor without both providers reports it and stays still.
class BaseMotor : public engine::Component {
public:
    bool lookForward = false;
    engine::Ref<DirectionProvider> directionProvider;
    engine::Ref<SpeedProvider> speedProvider;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

protected:
    /// The stream of empty values that paces the motor, one a step.
    virtual rx::Observable<rx::Unit> Updates() const = 0;
    /// Moves the object one step in `direction`.
    virtual void Move(const glm::vec3& direction) = 0;
};

/// Moves its object's position by direction × speed × the frame's length every frame; the
/// direction is not normalised, so its length scales the speed.
class TransformBasedMotor : public BaseMotor {
    HOLE_COMPONENT(TransformBasedMotor)
protected:
    rx::Observable<rx::Unit> Updates() const override;
    void Move(const glm::vec3& direction) override;
};

/// Moves its object through a character body: every frame a grounded move at the direction
/// made unit length (zero when at most 1e-05 long) × speed, the body adding its own fall. An
/// empty `characterBody` takes the one on the same object.
class CharacterBodyMotor : public BaseMotor {
    HOLE_COMPONENT(CharacterBodyMotor)
public:
    engine::Ref<engine::CharacterBody> characterBody;

    void Awake() override;
    void Reflect(engine::FieldVisitor& fields) override;

protected:
    rx::Observable<rx::Unit> Updates() const override;
    void Move(const glm::vec3& direction) override;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
