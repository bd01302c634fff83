#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiButton.h"
#include "render/input/PointerEvent.h"

namespace engine {
class TouchInput;
}

namespace render {

/// Sends the window's pointers to the game. A press that lands on a UI button belongs to
/// that button: it clicks when released over the same button and never becomes a finger.
/// Any other press is a finger of TouchInput from down to up: the mouse is finger 0,
/// touch-screen fingers take the lowest free id from 1.
class InputRouter {
public:
    /// The button under a window position, or null.
    using ButtonFinder = std::function<engine::UiButton*(glm::vec2)>;

    /// Feeds the fingers to `touch`.
    explicit InputRouter(engine::TouchInput& touch) : touch(touch) {}

    /// Handles one pointer event; `buttonAt` tells which button a press or release is on.
    void Handle(const PointerEvent& event, const ButtonFinder& buttonAt);
    /// Clicks, in order, the buttons released on since the last call (the window calls
    /// this in the world's input step, where the input script clicks too).
    void RunClicks(const std::function<void(engine::UiButton&)>& click);
    /// Lets go of every pointer (pausing, losing focus): fingers are released, and held buttons do not click.
    void ReleaseAll();
    /// The button a pointer holds down now (drawn pressed); null when none.
    engine::UiButton* PressedButton() const;

private:
    struct Pointer {
        PointerEvent::Source source;
        std::int64_t id;
        /// The TouchInput finger it drives, when it is not on a button.
        std::optional<int> finger;
        engine::Ref<engine::UiButton> button;
    };
    Pointer* Find(const PointerEvent& event);
    int FreeTouchFinger() const;

    engine::TouchInput& touch;
    std::vector<Pointer> pointers;
    std::vector<engine::Ref<engine::UiButton>> clicks;
};

}  // namespace render
