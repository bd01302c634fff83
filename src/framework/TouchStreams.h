#pragma once

#include "engine/input/Finger.h"
#include "rx/Observable.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly::TouchStreams {

// The touch layer's finger events as streams. Cold: each subscription attaches a
// handler of its own to the touch layer and detaches it when it ends. No finger is
// filtered out; values arrive inside the touch layer's event, in the input step.

/// A finger begins touching the screen.
rx::Observable<engine::Finger> OnFingerDownAsObservable();
/// Every frame while a finger touches the screen.
rx::Observable<engine::Finger> OnFingerUpdateAsObservable();
/// A finger stops touching the screen.
rx::Observable<engine::Finger> OnFingerUpAsObservable();
/// The touch layer recognised a tap.
rx::Observable<engine::Finger> OnFingerTap();
/// The touch layer recognised a swipe.
rx::Observable<engine::Finger> OnFingerSwipeAsObservable();

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly::TouchStreams
