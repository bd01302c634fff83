#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class UiRect;
}

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Keeps the UI rectangle on its object inside the screen's safe area, the part no notch,
/// rounded corner or system bar covers: it sets the rectangle's anchors to span the safe area
/// (the offsets stay as authored, so a panel with zero offsets and size fills it exactly) and
/// checks every frame, so a rotation or a new screen size is followed at once. In the
/// authoring environment it can simulate the safe areas of four phones (`Sim`).
class TavixSafeArea : public engine::Component {
    HOLE_COMPONENT(TavixSafeArea)
public:
    enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };
    /// The simulated device of every safe area; honoured only in the authoring environment.
    static inline SimDevice Sim = SimDevice::None;

    /// Normalised safe areas (fractions of the screen from its bottom-left corner), portrait
    /// then landscape, of the devices `Sim` can simulate.
    using NormalisedAreas = std::array<engine::PixelRect, 2>;
    NormalisedAreas NSA_iPhoneX{{{0.f, 102.f / 2436.f, 1.f, 2202.f / 2436.f},
                                 {132.f / 2436.f, 63.f / 1125.f, 2172.f / 2436.f, 1062.f / 1125.f}}};
    NormalisedAreas NSA_iPhoneXsMax{{{0.f, 102.f / 2688.f, 1.f, 2454.f / 2688.f},
                                     {132.f / 2688.f, 63.f / 1242.f, 2424.f / 2688.f, 1179.f / 1242.f}}};
    NormalisedAreas NSA_Pixel3XL_LSL{{{0.f, 0.f, 1.f, 2789.f / 2960.f}, {0.f, 0.f, 2789.f / 2960.f, 1.f}}};
    NormalisedAreas NSA_Pixel3XL_LSR{{{0.f, 0.f, 1.f, 2789.f / 2960.f}, {171.f / 2960.f, 0.f, 2789.f / 2960.f, 1.f}}};

    /// The UI rectangle on the same object, found when the component is created.
    engine::UiRect* Panel = nullptr;
    /// The safe area last applied, before the conform adjustments.
    engine::PixelRect LastSafeArea{0, 0, 0, 0};
    glm::ivec2 LastScreenSize{0, 0};
    /// Starts at a value no running screen reports, so the first check always applies.
    engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
    /// Follow the safe area across / up and down; when off, the panel spans the whole screen that way.
    bool ConformX = true;
    bool ConformY = true;
    /// Log a line at each application.
    bool Logging = false;

    void Awake() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Refresh();
    engine::PixelRect GetSafeArea() const;
    /// The normalised areas of the device `Sim` names; null for none.
    const NormalisedAreas* SimulatedAreas() const;
    void ApplySafeArea(engine::PixelRect r);
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
