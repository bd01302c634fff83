/*
 * Moves objects from a direction and a speed supplied by provider components. Start subscribes to
 * the stream returned by Updates and hands each direction to Move, so a subclass changes only the
 * pace and the way of moving. Turning runs as a separate subscription. CharacterBodyMotor also
 * resolves its body in Awake, ahead of the first Move.
 */
#include "framework/extras/BaseMotor.h"

#include "engine/core/Log.h"
#include "engine/core/LookRotation.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "rx/Rx.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(TransformBasedMotor)
HOLE_REGISTER_COMPONENT(CharacterBodyMotor)

void BaseMotor::Start() {
    // Checked once, before subscribing, so the callbacks and Move use both providers without
    // testing them again.
    if (!directionProvider || !speedProvider) {
        engine::Log::Error(GetGameObject().Name() + ": a motor needs a direction provider and a speed provider");
        return;
    }
    // IsEnabled is tested on each value, so disabling skips steps without ending the subscription.
    // AddTo binds it to the object because the callbacks capture this.
    Updates()
        .Filter([this](const rx::Unit&) { return IsEnabled(); })
        .Subscribe([this](const rx::Unit&) { Move(directionProvider->Direction()); })
        .AddTo(GetGameObject());
    if (!lookForward) return;
    // A zero direction has no facing, so it is dropped and the object keeps its last rotation.
    rx::EveryUpdate()
        .Filter([this](const rx::Unit&) { return IsEnabled(); })
        .Map([this](const rx::Unit&) { return directionProvider->Direction(); })
        .Filter([](const glm::vec3& direction) { return glm::dot(direction, direction) != 0.f; })
        .Subscribe([this](const glm::vec3& direction) { GetGameObject().SetRotation(engine::LookRotation(direction)); })
        .AddTo(GetGameObject());
}

void BaseMotor::Reflect(engine::FieldVisitor& fields) {
    fields("lookForward", lookForward)("directionProvider", directionProvider)("speedProvider", speedProvider);
}

rx::Observable<rx::Unit> TransformBasedMotor::Updates() const { return rx::EveryUpdate(); }

void TransformBasedMotor::Move(const glm::vec3& direction) {
    auto& object = GetGameObject();
    // A direction of (0, 0, 2) at speed 3 over a 0.02 s frame moves the object 0.12 along z.
    object.SetPosition(object.Position() + direction * speedProvider->Speed() * engine::Time::DeltaTime());
}

void CharacterBodyMotor::Awake() {
    // A body already assigned wins over the one on the object.
    if (!characterBody) characterBody = GetGameObject().GetComponent<engine::CharacterBody>();
    if (!characterBody) engine::Log::Error(GetGameObject().Name() + ": a character body motor needs a character body");
}

void CharacterBodyMotor::Reflect(engine::FieldVisitor& fields) {
    BaseMotor::Reflect(fields);
    fields("characterBody", characterBody);
}

rx::Observable<rx::Unit> CharacterBodyMotor::Updates() const { return rx::EveryUpdate(); }

void CharacterBodyMotor::Move(const glm::vec3& direction) {
    // Awake only logs a missing body, so this check keeps the motor still instead of using an
    // empty reference.
    if (!characterBody) return;
    const float length = glm::length(direction);
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8); the threshold avoids dividing by a length
    // at or near zero.
    const glm::vec3 unit = length > 1e-05f ? direction / length : glm::vec3(0.f);
    characterBody->SimpleMove(unit * speedProvider->Speed(), engine::Time::DeltaTime());
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
