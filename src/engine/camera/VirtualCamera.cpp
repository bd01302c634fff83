/*
 * Turns the positions of followed and watched objects into a camera pose and keeps a list of
 * existing cameras for a caller to choose from. Activation stamps an increasing order number, and
 * deactivation drops the smoothing state. Track then moves the stored position first and aims from
 * there, so the view stays on the target while the position lags.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/LookRotation.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(VirtualCamera)

namespace {

std::vector<VirtualCamera*>& Cameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

// Incremented before use, so the first stamp is 1 and 0 marks a camera not yet activated.
std::uint64_t nextActivation = 0;

// ln(0.01): what is left of a jump after `damping` seconds.
constexpr float dampingResidualLog = -4.60517019f;

}  // namespace

VirtualCamera::VirtualCamera() { Cameras().push_back(this); }

VirtualCamera::~VirtualCamera() { std::erase(Cameras(), this); }

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Cameras(); }

bool VirtualCamera::IsLive() const { return Object() && !Object()->IsDestroyed() && Object()->ActiveInHierarchy(); }

void VirtualCamera::Awake() {
    if (Object()->ActiveInHierarchy()) activationOrder = ++nextActivation;
}

void VirtualCamera::OnActiveChanged(bool activeInHierarchy) {
    if (activeInHierarchy) activationOrder = ++nextActivation;
    else tracking = false;
}

glm::vec3 VirtualCamera::WantedPosition() const {
    if (SceneObject* target = followTarget.Get()) return target->Position() + followOffset;
    return Object()->Position();
}

// A look-at target that has been destroyed reads as empty, so aim falls back to the follow target.
SceneObject* VirtualCamera::AimTarget() const { return lookAtTarget ? lookAtTarget.Get() : followTarget.Get(); }

glm::quat VirtualCamera::Aim(const glm::vec3& from) const {
    SceneObject* target = AimTarget();
    if (!target) return Object()->Rotation();
    const glm::vec3 toTarget = target->Position() - from;
    // Too short to give a direction; the object's own rotation stands in.
    if (glm::length(toTarget) < 1e-5f) return Object()->Rotation();
    return LookRotation(toTarget);
}

CameraPose VirtualCamera::Track(float dt) {
    const glm::vec3 wanted = WantedPosition();
    // The exponential makes the result independent of frame rate: with damping 0.5, a dt of 0.25
    // leaves exp(-2.303) = 10 % of the gap, and a second such step leaves 1 %.
    if (!tracking || damping <= 0) position = wanted;
    else position += (wanted - position) * (1.f - std::exp(dampingResidualLog / damping * dt));
    tracking = true;
    SceneObject* target = AimTarget();
    const float distance = target ? glm::length(target->Position() - position) : 0.f;
    return CameraPose{position, Aim(position), fieldOfView, target ? frameWidth : 0.f, distance};
}

void VirtualCamera::Reflect(FieldVisitor& fields) {
    fields("priority", priority)("followTarget", followTarget)("followOffset", followOffset)("lookAtTarget", lookAtTarget);
    fields("fieldOfView", fieldOfView)("damping", damping)("frameWidth", frameWidth);
    if (frameWidth < 0) throw std::invalid_argument("frameWidth: must be 0 or more");
}

}  // namespace engine
