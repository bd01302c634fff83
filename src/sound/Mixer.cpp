#include "sound/Mixer.h"

#include <algorithm>
#include <iostream>

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/platform/BoundedFile.h"

namespace sound {

namespace {

constexpr int sampleRate = 44100;
constexpr int outputChannels = 2;
constexpr int channelCount = 24;
// Samples per callback: short enough that a pop follows its swallow within a frame or two.
constexpr int bufferSamples = 1024;
// The music sits under the effects.
constexpr float musicShare = 0.45f;
constexpr float ceiling = 0.9f;
constexpr float releaseSeconds = 0.25f;
// The first channels are the pops'; the others serve every other cue.
constexpr int popChannels = 3;
constexpr int popGroup = 1;

// ALSA's library prints its own probing errors on standard error (a dozen lines on a machine
// without a sound card) before SDL reports the one failure; they go to this handler instead.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsaProbing() {
#ifndef __EMSCRIPTEN__  // a browser has no ALSA, and no dlopen
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The library SDL itself opens for its ALSA driver; nothing happens where it is missing.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) setHandler(&IgnoreAlsaError);
#endif
}

}  // namespace

std::string Mixer::FileOf(const CueEvent& event) {
    switch (event.cue) {
        case Cue::Pop: return "pop" + std::to_string(std::clamp(event.variant, 0, popPitches - 1) + 1) + ".wav";
        case Cue::LevelUp: return "levelup.wav";
        case Cue::Tick: return "tick.wav";
        case Cue::TimesUp: return "timesup.wav";
        case Cue::Whoosh: return "whoosh.wav";
        case Cue::Thud: return "thud.wav";
        case Cue::Burst: return "burst.wav";
        case Cue::Coins: return "coins.wav";
        case Cue::Click: return "click.wav";
        case Cue::Purchase: return "purchase.wav";
        case Cue::LevelComplete: return "complete.wav";
    }
    return "";
}

Mixer::Mixer(const std::filesystem::path& folder) : limiter(1.f / Headroom, ceiling, releaseSeconds, sampleRate * 2) {
    const std::string why = Open(folder);
    open = why.empty();
    if (!open) std::cerr << "hole: no sound (" << why << "); playing silently\n";
}

std::string Mixer::Open(const std::filesystem::path& folder) {
    QuietAlsaProbing();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    audioStarted = true;
    if (Mix_OpenAudio(sampleRate, AUDIO_S16LSB, outputChannels, bufferSamples) != 0) return Mix_GetError();
    deviceOpened = true;
    // The device may have taken another layout than the one asked for.
    int frequency = 0, deviceChannels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &deviceChannels) != 0) frameBytes = deviceChannels * SDL_AUDIO_BITSIZE(format) / 8;
    Mix_SetPostMix(&Mixer::PostMix, this);
    Mix_AllocateChannels(channelCount);
    Mix_ReserveChannels(popChannels);
    Mix_GroupChannels(0, popChannels - 1, popGroup);
    // Read as every other file is, bounded and regular (a pipe in their place would hold the mixer).
    std::string why;
    const auto read = [&](const std::string& name, std::string& bytes) {
        try {
            bytes = engine::ReadBoundedFile(folder / name, MaxFileBytes);
            return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        } catch (const engine::FileReadError& problem) {
            why = (folder / name).string() + ": cannot be read (" + problem.what() + ")";
            return static_cast<SDL_RWops*>(nullptr);
        }
    };
    const auto load = [&](const std::string& name) {
        std::string bytes;
        SDL_RWops* data = read(name, bytes);
        return data ? Mix_LoadWAV_RW(data, 1) : nullptr;
    };
    for (int i = 0; i < popPitches; ++i)
        if (!(pops[static_cast<std::size_t>(i)] = load(FileOf({Cue::Pop, i})))) return why.empty() ? Mix_GetError() : why;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const auto cue = static_cast<Cue>(i);
        if (cue != Cue::Pop && !(chunks[i] = load(FileOf({cue, 0})))) return why.empty() ? Mix_GetError() : why;
    }
    // The music plays from its bytes as it goes: they stay with the mixer.
    SDL_RWops* data = read(musicFile, musicBytes);
    if (!(music = data ? Mix_LoadMUS_RW(data, 1) : nullptr)) return why.empty() ? Mix_GetError() : why;
    return "";
}

Mixer::~Mixer() {
    if (deviceOpened) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (music) Mix_FreeMusic(music);
    for (Mix_Chunk* chunk : pops)
        if (chunk) Mix_FreeChunk(chunk);
    for (Mix_Chunk* chunk : chunks)
        if (chunk) Mix_FreeChunk(chunk);
    if (deviceOpened) Mix_CloseAudio();
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::PostMix(void* self, std::uint8_t* stream, int bytes) {
    auto& mixer = *static_cast<Mixer*>(self);
    mixer.limiter.Process(reinterpret_cast<Sint16*>(stream), static_cast<std::size_t>(bytes) / sizeof(Sint16));
    mixer.framesMixed.fetch_add(bytes / mixer.frameBytes, std::memory_order_relaxed);
}

Mix_Chunk* Mixer::ChunkOf(const CueEvent& event) const {
    if (event.cue == Cue::Pop) return pops[static_cast<std::size_t>(std::clamp(event.variant, 0, popPitches - 1))];
    return chunks[static_cast<std::size_t>(event.cue)];
}

void Mixer::Play(const CueEvent& event) {
    if (!open) return;
    if (event.cue != Cue::Pop) {
        Mix_PlayChannel(-1, ChunkOf(event), 0);
        return;
    }
    if (const int channel = Mix_GroupAvailable(popGroup); channel >= 0) Mix_PlayChannel(channel, ChunkOf(event), 0);
}

void Mixer::StartMusic() {
    if (open) Mix_PlayMusic(music, -1);
}

void Mixer::SetVolume(float volume, bool muted) {
    if (!open) return;
    const float level = muted ? 0.f : std::clamp(volume, 0.f, 1.f);
    Mix_Volume(-1, static_cast<int>(level * Headroom * MIX_MAX_VOLUME + 0.5f));
    Mix_VolumeMusic(static_cast<int>(level * Headroom * musicShare * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace sound
