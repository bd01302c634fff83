/*
 * Checks the adapters that turn touch, view, button and signal callbacks into streams. The tests
 * subscribe, cause the event and count what arrives, with attention to what ends when one
 * subscription is disposed and what goes on for the others. Touches are delivered when a frame is
 * stepped, whereas clicks, signals and views with zero durations deliver within the call.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchInput.h"
#include "engine/ui/SignalStream.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiView.h"
#include "framework/TouchStreams.h"
#include "framework/UiStreams.h"
#include "support/SubscriptionScope.h"
#include "support/WorldFixture.h"

namespace {

namespace Touch = TavixToolbox::Runtime::TavixToolboxAssembly::TouchStreams;
namespace Ui = TavixToolbox::Runtime::TavixToolboxAssembly::UiStreams;

class StreamAdaptersTest : public testing_support::WorldFixture {
protected:
    // Adds the touch system to the world by address, so that stepping a frame also handles the
    // presses and releases set by a test.
    StreamAdaptersTest() { world.AddSystem(&touch); }
    engine::TouchInput touch;
};

TEST_F(StreamAdaptersTest, EachFingerSubscriptionHasItsOwnHandlerUntilItEnds) {
    int first = 0, second = 0;
    auto a = Touch::OnFingerDownAsObservable().Subscribe([&](const engine::Finger&) { ++first; });
    Touch::OnFingerDownAsObservable().Subscribe([&](const engine::Finger&) { ++second; });
    touch.PressFinger(0, {10, 10});
    StepFrames(1);
    // Ends the first subscription between two presses; the second one has to go on and hear the
    // next press.
    a.Dispose();
    touch.ReleaseFinger(0);
    StepFrames(1);
    // The finger was lifted and a frame stepped first, so this counts as a new press and not as
    // the old one being held.
    touch.PressFinger(0, {10, 10});
    StepFrames(1);
    EXPECT_EQ(first, 1) << "an ended subscription hears nothing more";
    EXPECT_EQ(second, 2);
}

TEST_F(StreamAdaptersTest, UpdatesCutByFingerUpStopAtTheFirstFingerLifted) {
    std::vector<int> updates;
    Touch::OnFingerUpdateAsObservable()
        .TakeUntil(Touch::OnFingerUpAsObservable())
        .Subscribe([&](const engine::Finger& f) { updates.push_back(f.id); });
    touch.PressFinger(0, {10, 10});
    touch.PressFinger(1, {50, 50});
    StepFrames(1);
    touch.ReleaseFinger(1);
    // The first of these frames handles the release. In the second, finger 0 is still down and
    // would add another 0 if the stream had not ended.
    StepFrames(2);
    // The second frame still updates both fingers; finger 1's release at its end stops the stream.
    EXPECT_EQ(updates, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(StreamAdaptersTest, ViewAndClickStreamsDeliverEachMomentToEverySubscriber) {
    auto* object = Make("view");
    auto* view = object->AddComponent<engine::UiView>();
    // With zero durations Hide and Show finish at once, so the loop needs no frames between them.
    view->showDuration = view->hideDuration = 0;
    auto* button = object->AddComponent<engine::UiButton>();
    int hiddenA = 0, hiddenB = 0;
    Ui::OnHiddenObservable(*view).Subscribe([&](rx::Unit) { ++hiddenA; });
    Ui::OnHiddenObservable(*view).Subscribe([&](rx::Unit) { ++hiddenB; });
    // Two rounds, because a stream that ended after its first value would leave the counts at 1.
    for (int i = 0; i < 2; ++i) {
        view->Hide();
        view->Show();
    }
    EXPECT_EQ(hiddenA, 2);
    EXPECT_EQ(hiddenB, 2);

    std::vector<engine::UiButton*> clicked;
    auto clicks = Ui::OnClickedAsObservable(*button).Subscribe([&](engine::UiButton* b) { clicked.push_back(b); });
    button->Click();
    button->Click();
    clicks.Dispose();
    button->Click();
    // The stream carries the button itself. The third click comes after Dispose and is not heard.
    EXPECT_EQ(clicked, (std::vector<engine::UiButton*>{button, button}));
}

TEST_F(StreamAdaptersTest, EndingOneSignalSubscriptionKeepsTheOther) {
    auto& channel = engine::SignalStream::Get("adapter-test");
    int a = 0, b = 0;
    testing_support::SubscriptionScope scope;  // the channel outlives the test
    // The scope and the local handle refer to the same subscription, so it can be ended early here
    // and still be covered if the test stops sooner.
    auto first = Ui::OnSignalAsObservable(channel).Subscribe([&](const engine::Signal&) { ++a; }).AddTo(scope);
    Ui::OnSignalAsObservable(channel).Subscribe([&](const engine::Signal&) { ++b; }).AddTo(scope);
    channel.Send(engine::Signal{"go", {}});
    first.Dispose();
    channel.Send(engine::Signal{"go", {}});
    // Both handlers hear the first signal; the second comes after first was disposed and reaches b
    // alone.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

}  // namespace
