/*
 * Steps a WindowNotice through time by hand and checks that its word shows fully, fades out and
 * then clears, and that a newer word starts the time afresh.
 */
#include <gtest/gtest.h>

#include "render/ui/WindowNotice.h"

namespace {

using render::WindowNotice;

TEST(WindowNotice, AWordStaysForItsTimeAndFadesAtTheEnd) {
    WindowNotice notice;
    EXPECT_EQ(notice.Opacity(), 0.f);
    notice.Show("Screenshot saved");
    const float frame = 1.f / 60.f;
    float shown = 0.f, lastOpacity = 1.f;
    while (!notice.Word().empty()) {
        EXPECT_LE(notice.Opacity(), lastOpacity);
        // One frame short of the fade's start, since summed frame times carry rounding.
        if (shown < WindowNotice::ShowSeconds - WindowNotice::FadeSeconds - frame) {
            EXPECT_EQ(notice.Opacity(), 1.f) << shown;
        }
        lastOpacity = notice.Opacity();
        notice.Advance(frame);
        shown += frame;
    }
    EXPECT_NEAR(shown, WindowNotice::ShowSeconds, frame);
    EXPECT_EQ(notice.Opacity(), 0.f);
}

TEST(WindowNotice, ANewerWordReplacesTheOneShowingAndStaysItsFullTime) {
    WindowNotice notice;
    notice.Show("Screenshot saved");
    notice.Advance(1.5f);
    notice.Show("Replay saved");
    EXPECT_EQ(notice.Word(), "Replay saved");
    EXPECT_EQ(notice.Opacity(), 1.f);
    notice.Advance(1.f);
    // 2.5 seconds after the first Show; without a fresh start the word would be gone, as two
    // seconds are enough to clear one.
    EXPECT_EQ(notice.Word(), "Replay saved");
    notice.Advance(1.f);
    EXPECT_EQ(notice.Word(), "");
}

}  // namespace
