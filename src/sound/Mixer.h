#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "sound/Limiter.h"
#include "sound/SoundCue.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sound {

/// The sound device through SDL2_mixer: the game's sounds loaded from one folder, played
/// on a handful of channels, and a music loop underneath. Everything is mixed with
/// headroom and brought back up by a Limiter, so that many sounds at once never clip; at
/// most a few pops play at once (a pop beyond them is dropped: a burst of swallows is
/// heard as a burst, not as a wall). Without an audio device (or without its files) it
/// says so in one line on standard error and stays silent; every call then does nothing.
class Mixer {
public:
    /// Opens the default audio device (SDL_AUDIODRIVER chooses the driver) and loads the
    /// WAV files of `folder`.
    explicit Mixer(const std::filesystem::path& folder);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Whether sound is heard: the device opened and the sounds loaded.
    bool IsOpen() const { return open; }
    /// Starts `event`'s sound on a free channel; dropped when every channel (for a pop:
    /// every pop channel) is busy.
    void Play(const CueEvent& event);
    /// Starts the music loop (again from its start when it was playing).
    void StartMusic();
    /// Sets the master volume (0 … 1); muted silences effects and music alike.
    void SetVolume(float volume, bool muted);

    /// Sample frames mixed so far (one per output instant, both channels): where in the
    /// output the next sound started now begins. Zero while silent for want of a device.
    std::int64_t FramesMixed() const { return framesMixed.load(std::memory_order_relaxed); }

    /// The file name (without folder) of each cue's sound; the pop has one per pitch.
    static std::string FileOf(const CueEvent& event);
    /// The music loop's file name.
    static constexpr const char* musicFile = "music.wav";
    /// The most a sound file may hold.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
    /// Every sound is mixed at this share of its level, so that the sum of several loud ones
    /// stays inside 16 bits; the limiter makes it up again, with a ceiling below full scale.
    static constexpr float Headroom = 0.35f;

private:
    /// Opens the device and loads the sounds; the reason when that fails, else empty.
    std::string Open(const std::filesystem::path& folder);
    Mix_Chunk* ChunkOf(const CueEvent& event) const;
    /// The mixer's callback after each buffer, on the device's thread: limits it and counts its frames.
    static void PostMix(void* self, std::uint8_t* stream, int bytes);

    bool open = false;
    bool audioStarted = false;
    bool deviceOpened = false;
    std::array<Mix_Chunk*, popPitches> pops{};
    std::array<Mix_Chunk*, static_cast<int>(Cue::LevelComplete) + 1> chunks{};
    Mix_Music* music = nullptr;
    std::string musicBytes;
    int frameBytes = 4;
    std::atomic<std::int64_t> framesMixed{0};
    /// Runs on the audio device's thread, in its callback; nothing else touches it.
    Limiter limiter;
};

}  // namespace sound
