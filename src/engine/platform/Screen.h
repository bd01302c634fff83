#pragma once

#include "engine/core/CurrentInstance.h"

namespace engine {

/// Which way up the device is held.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// A rectangle in screen pixels measured from the screen's bottom-left corner, as
/// platforms report their safe area.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The screen the world runs on: its size in pixels, its orientation and its safe area
/// (the part no notch, rounded corner or system bar covers). The window reports its own;
/// headless runs use a configured one (1080 × 1920 portrait unless set). Every World owns
/// one, current while the world is.
class Screen : public CurrentInstance<Screen> {
public:
    int Width() const { return width; }
    int Height() const { return height; }
    ScreenOrientation Orientation() const { return orientation; }
    /// The whole screen unless a safe area was set for this size.
    PixelRect SafeArea() const { return safeArea; }

    /// A new size: the safe area becomes the whole screen, and the orientation turns to
    /// portrait or landscape when the new size is the other way round (a square is landscape).
    void SetSize(int newWidth, int newHeight);
    void SetOrientation(ScreenOrientation value) { orientation = value; }
    void SetSafeArea(const PixelRect& value) { safeArea = value; }

private:
    int width = 1080;
    int height = 1920;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    PixelRect safeArea{0, 0, 1080, 1920};
};

/// Whether the program runs inside the authoring tools rather than as a built game: tools
/// that simulate devices switch it on. Off unless set.
class AuthoringEnvironment {
public:
    static bool IsActive() { return active; }
    static void SetActive(bool value) { active = value; }

private:
    static inline bool active = false;
};

}  // namespace engine
