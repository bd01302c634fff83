#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <SDL_mixer.h>

#include "game/flow/AudioSettings.h"
#include "session/Options.h"
#include "session/Session.h"
#include "sound/GameAudio.h"
#include "sound/Mixer.h"

namespace {

// The levels the mixer is given for the player's settings, on SDL's silent dummy device:
// effects at the volume, the music at its share of it, nothing at all while muted.
class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.headless = true;
        options.summary = true;
        run.emplace(options);
        run->Start();
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    session::Options options;
    std::optional<session::Session> run;
};

constexpr int full = MIX_MAX_VOLUME;

TEST_F(GameAudioTest, TheMixerFollowsTheVolumeAndTheMute) {
    sound::GameAudio audio(run->World(), HOLE_ASSETS_DIR "/sounds");
    auto& settings = audio.Settings();
    struct Case {
        float volume;
        bool muted;
        int effects, music;
    };
    // Mixed at the headroom's 0.35 of the level (the limiter makes it up); the music at 0.45 of the effects'.
    for (const Case c : {Case{0.5f, false, 22, 10}, Case{1.f, false, 45, 20}, Case{0.5f, true, 0, 0}, Case{0.f, false, 0, 0},
                         Case{0.25f, false, 11, 5}, Case{1.f, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.volume << (c.muted ? " muted" : ""));
        settings.Volume.SetValue(c.volume);
        settings.Muted.SetValue(c.muted);
        EXPECT_EQ(Mix_Volume(-1, -1), c.effects);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.music);
    }
}

TEST_F(GameAudioTest, AWindowStartedMutedGivesTheMixerNothingFromTheStart) {
    sound::GameAudio audio(run->World(), HOLE_ASSETS_DIR "/sounds", true);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.Settings().Muted.SetValue(false);
    EXPECT_EQ(Mix_Volume(-1, -1), static_cast<int>(audio.Settings().Volume.Value() * sound::Mixer::Headroom * full + 0.5f)) << "unmuted at the kept volume";
}

}  // namespace
