/*
 * Keeps one entry for each pointer that is down, matched by source and id. Handle decides at the
 * press whether the entry holds a button or drives a touch finger, and that choice stands until
 * the release. A release over the held button only queues a click, which RunClicks delivers later.
 * ReleaseAll drops the entries but leaves clicks already queued.
 */
#include "render/input/InputRouter.h"

#include <algorithm>

#include "engine/input/TouchInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"

namespace render {

InputRouter::Pointer* InputRouter::Find(const PointerEvent& event) {
    for (auto& pointer : pointers)
        if (pointer.source == event.source && pointer.id == event.id) return &pointer;
    return nullptr;
}

// With fingers 1 and 3 down this gives 2. Pointers on buttons have an empty finger, which equals
// no number, so they use up no id.
int InputRouter::FreeTouchFinger() const {
    for (int finger = 1;; ++finger)
        if (std::none_of(pointers.begin(), pointers.end(), [finger](const Pointer& p) { return p.finger == finger; }))
            return finger;
}

void InputRouter::Handle(const PointerEvent& event, const ButtonFinder& buttonAt) {
    Pointer* pointer = Find(event);
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            // A second press of a pointer already down (a lost release) continues it.
            if (pointer) {
                if (pointer->finger) touch.MoveFinger(*pointer->finger, event.position);
                return;
            }
            Pointer added{event.source, event.id, std::nullopt, nullptr};
            if (engine::UiButton* button = buttonAt(event.position)) added.button = button;
            else {
                added.finger = event.source == PointerEvent::Source::Mouse ? 0 : FreeTouchFinger();
                touch.PressFinger(*added.finger, event.position);
            }
            pointers.push_back(added);
            return;
        }
        case PointerEvent::Kind::Move:
            if (pointer && pointer->finger) touch.MoveFinger(*pointer->finger, event.position);
            return;
        case PointerEvent::Kind::Up:
            if (!pointer) return;
            if (pointer->finger) {
                // The release may be at a place no Move reported, so the finger is brought there
                // before it lifts.
                touch.MoveFinger(*pointer->finger, event.position);
                touch.ReleaseFinger(*pointer->finger);
            } else if (engine::UiButton* held = pointer->button.Get(); held && buttonAt(event.position) == held) {
                // The reference is queued rather than the raw pointer, because RunClicks looks the
                // button up again and skips it if it is gone by then.
                clicks.push_back(pointer->button);
            }
            // Find returned an address inside the vector, so the difference is the entry's index;
            // the pointer must not be used after the erase.
            pointers.erase(pointers.begin() + (pointer - pointers.data()));
            return;
    }
}

void InputRouter::RunClicks(const std::function<void(engine::UiButton&)>& click) {
    // The queue is emptied before the callbacks run, so a click queued by one of them waits for
    // the next call and cannot disturb this loop.
    auto due = std::move(clicks);
    clicks.clear();
    for (auto& button : due)
        if (engine::UiButton* live = button.Get()) click(*live);
}

void InputRouter::ReleaseAll() {
    for (const auto& pointer : pointers)
        if (pointer.finger) touch.ReleaseFinger(*pointer.finger);
    pointers.clear();
}

engine::UiButton* InputRouter::PressedButton() const {
    for (const auto& pointer : pointers)
        if (engine::UiButton* button = pointer.button.Get()) return button;
    return nullptr;
}

}  // namespace render
