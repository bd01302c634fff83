#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/input/Finger.h"
#include "engine/scene/FrameSystem.h"
#include "rx/Sources.h"
#include "rx/Subject.h"

namespace engine {

enum class FingerEvent { Down, Update, Up, Tap, Swipe };

/// Touch input: any number of fingers, fed between frames by the window (or a
/// headless script) and raised as events in the frame's input step (step 2).
///
/// In each input step every finger is handled in the order it was pressed, and for
/// one finger the events come in this order: FingerDown (its first frame only),
/// FingerUpdate (every frame it is on the screen, its first and last included),
/// FingerUp (the first input step after its release), then at most one of FingerTap
/// (held less than TapSeconds, and released less than TapPixels from where it went
/// down) or FingerSwipe (released at least SwipePixels away from where it was
/// SwipeSeconds earlier, or from where it went down when it is younger). A finger
/// pressed and released between two frames still gets all of its events in the next
/// frame. A finger pressed from inside a handler is first raised in the next input step.
class TouchInput : public FrameSystem, public CurrentInstance<TouchInput> {
public:
    static constexpr float TapSeconds = 0.25f;
    static constexpr float TapPixels = 20.f;
    static constexpr float SwipePixels = 50.f;
    static constexpr float SwipeSeconds = 0.25f;

    using Handler = std::function<void(const Finger&)>;

    TouchInput();
    ~TouchInput() override;

    /// Finger `id` touches the screen at `screenPosition`; a press of an id already held counts as a move.
    void PressFinger(int id, glm::vec2 screenPosition);
    /// Held finger `id` is now at `screenPosition`; nothing for an id not held.
    void MoveFinger(int id, glm::vec2 screenPosition);
    /// Held finger `id` leaves the screen where it last was; nothing for an id not held.
    void ReleaseFinger(int id);

    /// The events as streams, in the order described above. Each subscriber (and handler) runs
    /// as a finger callback of the component that subscribed: an error it throws is reported
    /// and the others still receive the event.
    rx::Observable<Finger> FingerDown() const { return Stream(FingerEvent::Down); }
    rx::Observable<Finger> FingerUpdate() const { return Stream(FingerEvent::Update); }
    rx::Observable<Finger> FingerUp() const { return Stream(FingerEvent::Up); }
    rx::Observable<Finger> FingerTap() const { return Stream(FingerEvent::Tap); }
    rx::Observable<Finger> FingerSwipe() const { return Stream(FingerEvent::Swipe); }

    /// Calls `handler` for every event of kind `event`; the handle removes it (RemoveHandler or disposing it).
    rx::Subscription AddHandler(FingerEvent event, Handler handler) { return Stream(event).Subscribe(std::move(handler)); }
    /// Removes the handler that `handle` was returned for; nothing when it is already gone.
    void RemoveHandler(const rx::Subscription& handle) { handle.Dispose(); }

    void Input() override;

private:
    struct Sample {
        double time;
        glm::vec2 position;
    };
    struct Contact {
        Finger finger;
        bool isNew = true;
        bool released = false;
        /// Its release was handled in this input step; it leaves the list.
        bool ended = false;
        double downTime = 0;
        /// Positions of the last SwipeSeconds, oldest first.
        std::vector<Sample> recent;
    };

    Contact* FindHeld(int id);
    void Raise(FingerEvent event, const Finger& finger) { SubjectOf(event).OnNext(finger); }
    const rx::Subject<Finger>& SubjectOf(FingerEvent event) const { return subjects[static_cast<std::size_t>(event)]; }
    rx::Subject<Finger>& SubjectOf(FingerEvent event) { return subjects[static_cast<std::size_t>(event)]; }
    rx::Observable<Finger> Stream(FingerEvent event) const { return rx::AsCallbacks(SubjectOf(event).AsObservable(), "a finger callback"); }

    std::vector<Contact> contacts;
    std::array<rx::Subject<Finger>, 5> subjects;
};

}  // namespace engine
