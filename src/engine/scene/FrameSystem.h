#pragma once

namespace engine {

/// A subsystem that the frame loop drives (input, physics, tweens, the camera rig).
/// Systems run in the order they were added to the world, at their steps of the frame.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// Step 2: raise the input of this frame.
    virtual void Input() {}
    /// Step 4: one fixed simulation step of `dt` seconds, after the physics-step streams.
    virtual void FixedStep(float /*dt*/) {}
    /// Step 5, first: after the starts and the physics, before the components' updates
    /// (UI events, so that they reach what started in this frame).
    virtual void BeginUpdate() {}
    /// Step 5, after the every-frame streams and the timers.
    virtual void Update(float /*dt*/) {}
    /// Step 6, after the components' late updates.
    virtual void LateUpdate(float /*dt*/) {}
};

}  // namespace engine
