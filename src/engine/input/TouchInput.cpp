/*
 * Collects finger changes between frames and turns them into ordered events once per input step.
 * PressFinger, MoveFinger and ReleaseFinger only edit the contact list; Input then walks it,
 * raises the events of each contact and drops those that ended. The edits look contacts up through
 * FindHeld, so a released contact takes no more changes and its id can be pressed again as a
 * separate contact.
 */
#include "engine/input/TouchInput.h"

#include <cassert>

#include "rx/FrameScheduler.h"

namespace engine {

TouchInput::TouchInput() = default;

TouchInput::~TouchInput() = default;



TouchInput::Contact* TouchInput::FindHeld(int id) {
    for (auto& contact : contacts)
        if (contact.finger.id == id && !contact.released) return &contact;
    return nullptr;
}

void TouchInput::PressFinger(int id, glm::vec2 screenPosition) {
    if (FindHeld(id)) return MoveFinger(id, screenPosition);
    Contact contact;
    contact.finger.id = id;
    contact.finger.startScreenPosition = contact.finger.screenPosition = contact.finger.lastScreenPosition = screenPosition;
    contacts.push_back(std::move(contact));
}

void TouchInput::MoveFinger(int id, glm::vec2 screenPosition) {
    if (Contact* contact = FindHeld(id)) contact->finger.screenPosition = screenPosition;
}

void TouchInput::ReleaseFinger(int id) {
    if (Contact* contact = FindHeld(id)) contact->released = true;
}

void TouchInput::Input() {
    const double now = rx::FrameScheduler::Current().Time();
    // Handlers may feed fingers and so grow the list: only the contacts present now are
    // handled, each updated first and raised from a copy.
    const std::size_t count = contacts.size();
    for (std::size_t i = 0; i < count; ++i) {
        Contact& contact = contacts[i];
        const bool isNew = contact.isNew;
        if (isNew) {
            contact.isNew = false;
            contact.downTime = now;
            // The first sample is the press position, so movement made before the first input step
            // still counts towards a swipe.
            contact.recent.push_back({now, contact.finger.startScreenPosition});
        }
        // Fixed before any handler runs: a release made inside a handler leaves this false, so the
        // contact survives the erase below and gets its Up in the next step.
        contact.ended = contact.released;
        contact.finger.age = static_cast<float>(now - contact.downTime);
        // At time 1.0 this drops samples older than 0.75; the small slack keeps one lying on that
        // edge despite rounding.
        std::erase_if(contact.recent, [now](const Sample& s) { return s.time < now - SwipeSeconds - 1e-6; });
        contact.recent.push_back({now, contact.finger.screenPosition});
        const Finger finger = contact.finger;
        const bool ended = contact.ended;
        const bool tap = finger.age < TapSeconds && glm::length(finger.ScreenDelta()) < TapPixels;
        const bool swipe = !tap && glm::length(finger.screenPosition - contact.recent.front().position) >= SwipePixels;
        // Written after the copy was taken, so handlers still see the position of the previous
        // step as the last one.
        contact.finger.lastScreenPosition = finger.screenPosition;

        if (isNew) Raise(FingerEvent::Down, finger);
        Raise(FingerEvent::Update, finger);
        if (!ended) continue;
        Raise(FingerEvent::Up, finger);
        if (tap) Raise(FingerEvent::Tap, finger);
        if (swipe) Raise(FingerEvent::Swipe, finger);
    }
    std::erase_if(contacts, [](const Contact& c) { return c.ended; });
}

}  // namespace engine
