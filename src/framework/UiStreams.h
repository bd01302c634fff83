#pragma once

#include "engine/ui/Signal.h"
#include "rx/Observable.h"

namespace engine {
class UiView;
class UiButton;
class SignalStream;
}  // namespace engine

namespace TavixToolbox::Runtime::TavixToolboxAssembly::UiStreams {

// The UI framework's callbacks as streams. Cold: each subscription adds a listener of
// its own and removes it when it ends; nothing is replayed. The view and the button
// must outlive the subscriptions (bind them to the view's scene object).

/// The view has finished showing and is visible.
rx::Observable<rx::Unit> OnVisibleObservable(engine::UiView& view);
/// The view starts showing.
rx::Observable<rx::Unit> OnShowObservable(engine::UiView& view);
/// The view has finished hiding and is hidden.
rx::Observable<rx::Unit> OnHiddenObservable(engine::UiView& view);
/// The view starts hiding.
rx::Observable<rx::Unit> OnHideObservable(engine::UiView& view);
/// Each click, as the button that was clicked.
rx::Observable<engine::UiButton*> OnClickedAsObservable(engine::UiButton& button);
/// Every signal sent through `stream`, unchanged.
rx::Observable<engine::Signal> OnSignalAsObservable(engine::SignalStream& stream);

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly::UiStreams
