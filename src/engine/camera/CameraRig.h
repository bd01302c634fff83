#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/CurrentInstance.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

/// The one real camera, driven by the virtual cameras. In each late update (step 6,
/// as a system) it picks the live virtual camera with the highest priority (ties:
/// the most recently activated), moves it on (VirtualCamera::Track) and writes the
/// Output pose. When the picked camera changes, the output blends from the pose it
/// had to the new camera's over the blend time, eased in and out; the blend's
/// progress is 0 in the late update that saw the change and grows by the frame's
/// length in each later one. The very first camera is taken without a blend. With no
/// live camera the output stays where it was.
class CameraRig : public FrameSystem, public CurrentInstance<CameraRig> {
public:
    explicit CameraRig(float blendSeconds = 0.6f);
    ~CameraRig() override;

    /// The pose to draw with.
    const CameraPose& Output() const { return output; }
    /// The camera picked in the last late update; null when none was live.
    VirtualCamera* LiveCamera() const { return live.Get(); }
    /// 0 at the start of a blend … 1 when it is done (and whenever no blend runs).
    float BlendProgress() const;
    bool IsBlending() const { return blending; }

    void LateUpdate(float dt) override;

private:
    static VirtualCamera* Pick();

    float blendSeconds;
    Ref<VirtualCamera> live;
    CameraPose output;
    CameraPose blendFrom;
    bool hasOutput = false;
    bool blending = false;
    float blendElapsed = 0.f;
};

}  // namespace engine
