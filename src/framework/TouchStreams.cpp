/*
 * Wraps the touch layer's finger events as streams, all through one helper that differs only in
 * the event kind. Nothing is attached until someone subscribes, and ending the subscription
 * disposes the handler.
 */
#include "framework/TouchStreams.h"

#include "engine/input/TouchInput.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly::TouchStreams {

namespace {
// Attach on subscribe, detach exactly that handler when the subscription ends.
rx::Observable<engine::Finger> FromEvent(engine::FingerEvent event) {
    // The event kind is captured by value because this function has returned by the time a
    // subscriber runs the lambda.
    return rx::Observable<engine::Finger>([event](rx::Observer<engine::Finger> observer) {
        auto& touch = engine::TouchInput::Current();
        // The current touch input is looked up at each subscription, not when the stream is made.
        auto handle = touch.AddHandler(event, std::move(observer));
        return rx::Subscription::FromAction([handle] { handle.Dispose(); });
    });
}
}  // namespace

rx::Observable<engine::Finger> OnFingerDownAsObservable() { return FromEvent(engine::FingerEvent::Down); }
rx::Observable<engine::Finger> OnFingerUpdateAsObservable() { return FromEvent(engine::FingerEvent::Update); }
rx::Observable<engine::Finger> OnFingerUpAsObservable() { return FromEvent(engine::FingerEvent::Up); }
rx::Observable<engine::Finger> OnFingerTap() { return FromEvent(engine::FingerEvent::Tap); }
rx::Observable<engine::Finger> OnFingerSwipeAsObservable() { return FromEvent(engine::FingerEvent::Swipe); }

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly::TouchStreams
