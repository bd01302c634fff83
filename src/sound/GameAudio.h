#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "rx/Subscription.h"
#include "sound/GameSoundCues.h"
#include "sound/Mixer.h"

namespace engine {
class World;
}

namespace GameAssets::Scripts {
class AudioSettings;
}

namespace sound {

/// The game heard: the cues of a running game played through the mixer, with the music
/// loop underneath, at the volume of the player's AudioSettings (the registered service;
/// a run without one plays at the default volume).
class GameAudio {
public:
    /// Opens the sound device with the sounds of `soundFolder` and starts listening to
    /// `world`; made after the session's start-up. `muted` mutes the settings first, so
    /// that not a sample is heard.
    GameAudio(engine::World& world, const std::filesystem::path& soundFolder, bool muted = false);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    /// The settings it follows (the pause menu and M change them).
    GameAssets::Scripts::AudioSettings& Settings() const { return *settings; }
    /// Sample frames of output mixed so far (see Mixer::FramesMixed).
    std::int64_t FramesMixed() const { return mixer.FramesMixed(); }

private:
    /// The settings, muted first when asked.
    static std::shared_ptr<GameAssets::Scripts::AudioSettings> SettingsOfTheRun(bool muted);

    std::shared_ptr<GameAssets::Scripts::AudioSettings> settings;
    Mixer mixer;
    rx::Subscription volume;
    GameSoundCues cues;
};

}  // namespace sound
