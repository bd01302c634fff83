#include <gtest/gtest.h>

#include "render/ui/PauseMenu.h"

namespace {

using render::PauseMenu;

TEST(PauseMenuTest, VolumeStepsByTenthsWithinNothingAndFull) {
    struct Case {
        float volume;
        PauseMenu::Choice choice;
        float stepped;
    };
    using C = PauseMenu::Choice;
    for (const Case c : {Case{0.8f, C::VolumeUp, 0.9f}, Case{0.8f, C::VolumeDown, 0.7f}, Case{1.f, C::VolumeUp, 1.f},
                         Case{0.f, C::VolumeDown, 0.f}, Case{0.1f, C::VolumeDown, 0.f}, Case{0.74f, C::VolumeUp, 0.8f},
                         Case{0.5f, C::Resume, 0.5f}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_FLOAT_EQ(PauseMenu::SteppedVolume(c.volume, c.choice), c.stepped);
    }
    float volume = 1.f;
    for (int i = 0; i < 10; ++i) volume = PauseMenu::SteppedVolume(volume, C::VolumeDown);
    EXPECT_EQ(volume, 0.f) << "ten steps down from full reach exactly nothing";
}

}  // namespace
