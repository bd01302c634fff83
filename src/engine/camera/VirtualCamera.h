#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A camera placement that the CameraRig may pick: it is live while its object is
/// active in the hierarchy and not destroyed. It stands at its follow target's world
/// position plus `followOffset` (at its own object's position without a follow target)
/// and looks at its look-at target, else at its follow target, else along its own
/// object's rotation. With `damping` > 0 its position trails the wanted one, covering
/// 99 % of a jump in `damping` seconds; it starts at the wanted one whenever it becomes live.
class VirtualCamera : public Component {
    HOLE_COMPONENT(VirtualCamera)
public:
    /// The live camera with the highest priority is used; ties go to the most recently activated.
    int priority = 10;
    Ref<SceneObject> followTarget;
    /// World-space offset from the follow target.
    glm::vec3 followOffset{0.f, 10.f, -8.f};
    /// Optional; empty: look at the follow target.
    Ref<SceneObject> lookAtTarget;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.f;
    /// World units to keep in view across a portrait screen at the target's distance (a
    /// level's playfield width); 0: the field of view alone frames, at every aspect.
    float frameWidth = 0.f;
    /// Seconds to cover 99 % of a change of the wanted position; ≤ 0: none.
    float damping = 0.f;

    VirtualCamera();
    ~VirtualCamera() override;

    /// Every virtual camera that exists, live or not, in the order made.
    static const std::vector<VirtualCamera*>& All();

    /// Its object is active in the hierarchy and not destroyed.
    bool IsLive() const;
    /// Grows with every activation of any camera; the larger, the more recent.
    std::uint64_t ActivationOrder() const { return activationOrder; }

    /// Moves the camera `dt` seconds on towards its wanted pose and returns its pose
    /// (the CameraRig calls this once per frame for the camera it uses).
    CameraPose Track(float dt);

    void Awake() override;
    void OnActiveChanged(bool activeInHierarchy) override;
    void Reflect(FieldVisitor& fields) override;

private:
    glm::vec3 WantedPosition() const;
    /// What the camera looks at: its look-at target, else its follow target, else null.
    SceneObject* AimTarget() const;
    glm::quat Aim(const glm::vec3& from) const;

    std::uint64_t activationOrder = 0;
    bool tracking = false;
    glm::vec3 position{0.f};
};

}  // namespace engine
