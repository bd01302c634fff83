/*
 * Exposes view, button and signal callbacks as streams. View events are passed on directly, clicks
 * are mapped to their button, and signals get a stream built here around a handler.
 */
#include "framework/UiStreams.h"

#include "engine/ui/SignalStream.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiView.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly::UiStreams {

rx::Observable<rx::Unit> OnVisibleObservable(engine::UiView& view) { return view.OnVisible(); }
rx::Observable<rx::Unit> OnShowObservable(engine::UiView& view) { return view.OnShowStarted(); }
rx::Observable<rx::Unit> OnHiddenObservable(engine::UiView& view) { return view.OnHidden(); }
rx::Observable<rx::Unit> OnHideObservable(engine::UiView& view) { return view.OnHideStarted(); }

rx::Observable<engine::UiButton*> OnClickedAsObservable(engine::UiButton& button) {
    engine::UiButton* clicked = &button;
    // The click itself carries no data, so the captured pointer supplies it; one handler can then
    // serve several merged buttons.
    return button.OnClick().Map([clicked](rx::Unit) { return clicked; });
}

rx::Observable<engine::Signal> OnSignalAsObservable(engine::SignalStream& stream) {
    engine::SignalStream* channel = &stream;
    return rx::Observable<engine::Signal>([channel](rx::Observer<engine::Signal> observer) {
        // The handler holds its own copy of the observer, and what AddHandler returns becomes the
        // subscription that ends it.
        return channel->AddHandler([observer](const engine::Signal& signal) { observer(signal); });
    });
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly::UiStreams
