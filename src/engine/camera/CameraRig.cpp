/*
 * Produces the output pose from whichever virtual camera Pick returns in each late update. A
 * change of camera stores the current output as the blend's start; later updates mix from it
 * towards the new camera's pose, which is tracked afresh each time, so the target may move during
 * the blend.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {


// Eases both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
float SmoothStep(float t) { return t * t * (3.f - 2.f * t); }

CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
    const auto mix = [t](float a, float b) { return a * (1.f - t) + b * t; };
    return CameraPose{from.position * (1.f - t) + to.position * t, glm::slerp(from.rotation, to.rotation, t),
                      mix(from.fieldOfView, to.fieldOfView), mix(from.frameWidth, to.frameWidth),
                      mix(from.frameDistance, to.frameDistance)};
}

}  // namespace

CameraRig::CameraRig(float blendSeconds) : blendSeconds(blendSeconds) {}

CameraRig::~CameraRig() = default;



float CameraRig::BlendProgress() const {
    if (!blending) return 1.f;
    // Never divides by zero, as `blending` is set only when blendSeconds is positive.
    return std::min(1.f, blendElapsed / blendSeconds);
}

VirtualCamera* CameraRig::Pick() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::All()) {
        if (!camera->IsLive()) continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    }
    return best;
}

void CameraRig::LateUpdate(float dt) {
    VirtualCamera* picked = Pick();
    if (picked != live.Get()) {
        live = Ref<VirtualCamera>(picked);
        // A change during a blend starts from the mixed pose, so the view does not jump.
        blending = picked && hasOutput && blendSeconds > 0;
        blendFrom = output;
        blendElapsed = 0.f;
    } else if (blending) {
        blendElapsed += dt;
    }
    if (!picked) return;
    const CameraPose target = picked->Track(dt);
    const float progress = BlendProgress();
    output = blending ? Blend(blendFrom, target, SmoothStep(progress)) : target;
    if (progress >= 1.f) blending = false;
    hasOutput = true;
}

}  // namespace engine
