/*
 * Compares the screen's safe area, size and orientation with the last ones applied and, on a
 * difference, turns the area into anchor fractions of the panel. Awake finds the panel and applies
 * once; Update then repeats Refresh, which gets the area from GetSafeArea, real or simulated, and
 * passes it to ApplySafeArea. The Last fields are the memory between frames that spares an
 * unchanged screen the work.
 */
#include "framework/extras/TavixSafeArea.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(TavixSafeArea)

void TavixSafeArea::Awake() {
    Panel = Object()->GetComponent<engine::UiRect>();
    if (!Panel) {
        engine::Log::Error("Safe area cannot be applied: no UI rectangle found on the object " + Object()->Name());
        engine::SceneObject::Destroy(Object());
        // Leaves before Refresh, because ApplySafeArea dereferences Panel.
        return;
    }
    Refresh();
}

void TavixSafeArea::Update() { Refresh(); }

void TavixSafeArea::Refresh() {
    const auto& screen = engine::Screen::Current();
    const engine::PixelRect safe = GetSafeArea();
    if (safe == LastSafeArea && screen.Width() == LastScreenSize.x && screen.Height() == LastScreenSize.y &&
        screen.Orientation() == LastOrientation)
        return;
    LastScreenSize = {screen.Width(), screen.Height()};
    LastOrientation = screen.Orientation();
    ApplySafeArea(safe);
}

engine::PixelRect TavixSafeArea::GetSafeArea() const {
    const auto& screen = engine::Screen::Current();
    const NormalisedAreas* device = engine::AuthoringEnvironment::IsActive() ? SimulatedAreas() : nullptr;
    // Reached outside the authoring environment and also inside it when no device is simulated.
    if (!device) return screen.SafeArea();
    const auto width = static_cast<float>(screen.Width());
    const auto height = static_cast<float>(screen.Height());
    // A square screen counts as landscape.
    const engine::PixelRect& n = (*device)[screen.Height() > screen.Width() ? 0 : 1];
    // Fractions become pixels of the actual screen: iPhoneX on 1125 by 2436 gives x 0, y 102,
    // width 1125 and height 2202.
    return {n.x * width, n.y * height, n.width * width, n.height * height};
}

const TavixSafeArea::NormalisedAreas* TavixSafeArea::SimulatedAreas() const {
    switch (Sim) {
        case SimDevice::iPhoneX: return &NSA_iPhoneX;
        case SimDevice::iPhoneXsMax: return &NSA_iPhoneXsMax;
        case SimDevice::Pixel3XL_LSL: return &NSA_Pixel3XL_LSL;
        case SimDevice::Pixel3XL_LSR: return &NSA_Pixel3XL_LSR;
        case SimDevice::None: break;
    }
    return nullptr;
}

void TavixSafeArea::ApplySafeArea(engine::PixelRect r) {
    // Stored before the conform adjustments, since Refresh compares it with the unadjusted area;
    // storing the adjusted one could differ on every frame and apply again each time.
    LastSafeArea = r;
    const auto& screen = engine::Screen::Current();
    const auto width = static_cast<float>(screen.Width());
    const auto height = static_cast<float>(screen.Height());
    if (!ConformX) {
        r.x = 0;
        r.width = width;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = height;
    }
    // A screen without extent would divide by zero below, so the anchors then keep their previous
    // values.
    if (screen.Width() > 0 && screen.Height() > 0) {
        // Anchors from the bottom-left corner, as the safe area is measured.
        const glm::vec2 min{r.x / width, r.y / height};
        // With y 102 and height 2202 on a screen 2436 high, min.y is about 0.042 and max.y about
        // 0.946; flipped, the anchors run from about 0.054 to 0.958.
        const glm::vec2 max{(r.x + r.width) / width, (r.y + r.height) / height};
        // Written so that a value that is not a number fails too.
        if (min.x >= 0 && min.y >= 0 && max.x >= 0 && max.y >= 0) {
            // The UI model measures anchors from the top-left corner, downwards.
            Panel->layout.anchorMin = {min.x, 1.f - max.y};
            Panel->layout.anchorMax = {max.x, 1.f - min.y};
        }
    }
    if (Logging)
        engine::Log::Info(engine::Format("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                                         Object()->Name(), r.x, r.y, r.width, r.height, screen.Width(), screen.Height()));
}

void TavixSafeArea::Reflect(engine::FieldVisitor& fields) {
    fields("ConformX", ConformX)("ConformY", ConformY)("Logging", Logging);
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
